/*
 * Moves tile views between dragged blocks, the board grid, the layer for cleared tiles and the
 * pool, updating the saved board as tiles land or go. Init sizes m_array_tiles and must precede
 * the rest. Landing and restoring fill the grid, RemoveLine hands tiles to m_trans_removes, and
 * RelayGame and ReSetMap send them back to the pool. The drag preview is remembered in
 * m_array_before_removeable_line, so it can be undone before the next preview or a removal.
 */
#include "board/GameMapManager.h"

#include "board/GameTile.h"
#include "board/GameTileManager.h"
#include "feedback/EffectManager.h"
#include "missions/GameMissionTileManager.h"
#include "platform/base/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "record/DataManager.h"
#include "tables/TableManager.h"

#include <algorithm>
#include <string>

void GameMapManager::Init()
{
    const TableManager& tables = TableManager::Instance();
    tileSize = tables.tile_size;
    m_maxX = tables.map_max_X;
    m_maxY = tables.map_max_Y;
    // Negative table sizes become 0, which leaves an empty grid that IsCell rejects everywhere.
    // Old pointers are overwritten without going back to the pool.
    m_array_tiles.assign(static_cast<std::size_t>(std::max(m_maxX, 0)),
        std::vector<GameTile*>(static_cast<std::size_t>(std::max(m_maxY, 0)), nullptr));
    if (missionTilemanager)
        missionTilemanager->SetMissionTilePutMap([this](int x, int y) { CallBackUpDownTile(x, y); });
}

GameTile* GameMapManager::GetTile(int x, int y) const
{
    return IsCell(x, y) ? m_array_tiles[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] : nullptr;
}

int GameMapManager::TileCount() const
{
    int count = 0;
    for (const auto& column : m_array_tiles)
        for (const GameTile* tile : column)
            count += tile ? 1 : 0;
    return count;
}

Vector3 GameMapManager::CellPosition(int x, int y) const
{
    return { static_cast<float>(x * tileSize), static_cast<float>(y * tileSize), 0.0f };
}

// For a HORIZONTAL line posi is the row and x runs; otherwise posi is the column and y runs. A
// horizontal line with posi 3 visits (0, 3), (1, 3) and so on up to m_maxX - 1. A posi off the
// board visits nothing, so visitors may index the grid directly.
template <class Visit>
void GameMapManager::ForEachCell(const RemoveLineData& line, Visit&& visit) const
{
    if (line.direction == LINE_DIRECTION::HORIZONTAL) {
        if (line.posi >= 0 && line.posi < m_maxY)
            for (int x = 0; x < m_maxX; ++x)
                visit(x, line.posi);
    } else if (line.posi >= 0 && line.posi < m_maxX) {
        for (int y = 0; y < m_maxY; ++y)
            visit(line.posi, y);
    }
}

// A block put at (4, 2) with a cell offset of (1, 0) lands that tile on (5, 2), at local (390,
// 156) for tiles of 78 units. The caller's list is left as it is, so the block view must let go of
// these tiles before it is recycled, as PutBlockToMap does.
void GameMapManager::AddMapTile(std::vector<GameTile*>& list_blocktiles, const std::vector<TableTile>& array_tiles, int x, int y)
{
    if (list_blocktiles.size() != array_tiles.size())
        Log::Error("GameMapManager: a block of " + std::to_string(array_tiles.size()) + " cells brought "
            + std::to_string(list_blocktiles.size()) + " tiles");
    DataManager& data = DataManager::Instance();
    // When the counts differ only the pairs both lists have are landed, which keeps the index
    // inside each.
    const std::size_t count = std::min(list_blocktiles.size(), array_tiles.size());
    for (std::size_t i = 0; i < count; ++i) {
        GameTile* tile = list_blocktiles[i];
        const int cx = x + array_tiles[i].x;
        const int cy = y + array_tiles[i].y;
        if (!tile || !IsCell(cx, cy)) {
            Log::Error("GameMapManager: a tile cannot land on (" + std::to_string(cx) + ", " + std::to_string(cy) + ")");
            continue;
        }
        GameTile*& cell = m_array_tiles[static_cast<std::size_t>(cx)][static_cast<std::size_t>(cy)];
        if (cell) {
            // The rules never put two tiles on a cell; if it happened the
            // older view would be lost to the pool for good.
            Log::Error("GameMapManager: cell (" + std::to_string(cx) + ", " + std::to_string(cy) + ") already shows a tile");
            cell->RemoveTile();
        }
        Node* node = tile->GetNode();
        node->SetParent(m_trans_map, Node::KeepWorld::Yes);
        node->localPosition = CellPosition(cx, cy);
        node->localScale = Vector3::One();
        cell = tile;
        // Recorded only once the tile is in the grid, so rejected tiles never reach the saved
        // board.
        data.AddMapTile(tile->GetTileType(), cx, cy);
    }
}

// Only reads the saved board. Cells it marks as empty are skipped, and a tile already shown there
// stays.
void GameMapManager::LoadSavedMap()
{
    GameTileManager* pool = GameTileManager::Instance();
    const DataManager& data = DataManager::Instance();
    if (!pool)
        return;
    // The saved array has MAP_MAX cells each way whatever the tables say, so the smaller size
    // bounds the loop.
    const int columns = std::min(m_maxX, DataManager::MAP_MAX);
    const int rows = std::min(m_maxY, DataManager::MAP_MAX);
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            const GameTileData& saved = data.m_array_map_tile_data[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            if (!saved.isEnable)
                continue;
            GameTile*& cell = m_array_tiles[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            if (cell)
                cell->RemoveTile();
            GameTile* tile = pool->Pop();
            if (!tile)
                continue;
            Node* node = tile->GetNode();
            node->SetParent(m_trans_map, Node::KeepWorld::No);
            node->localPosition = CellPosition(x, y);
            node->localScale = Vector3::One();
            tile->SetTileSprite(saved.type);
            cell = tile;
        }
    }
    StartRoutine(ShowMapAlpha());
}

void GameMapManager::SetAllAlpha(float alpha)
{
    for (const auto& column : m_array_tiles)
        for (GameTile* tile : column)
            if (tile)
                tile->SetTileAlpha(alpha);
}

// The grid is read afresh each frame, so a tile that lands during the fade takes the fade's alpha
// too. With frames of 0.25 seconds the alphas are 0.25, 0.5, 0.75 and 1.
Routine GameMapManager::ShowMapAlpha()
{
    float t = 0.0f;
    while (t < kFadeSeconds) {
        t += Time::DeltaTime();
        SetAllAlpha(Mathf::Clamp01(t / kFadeSeconds));
        co_await NextFrame {};
    }
    // Catches a tile that landed during the last wait.
    SetAllAlpha(1.0f);
}

// Enabled lines stand at the front of the list, so the first disabled entry ends it. Cells emptied
// since the preview are skipped.
void GameMapManager::ResetEnableRemoveLineAlpha()
{
    for (const RemoveLineData& line : m_array_before_removeable_line) {
        if (!line.isEnable)
            break;
        ForEachCell(line, [this](int x, int y) {
            if (GameTile* tile = GetTile(x, y))
                tile->ChangeTile(TILE_SET::TILE_SET_A);
        });
    }
}

void GameMapManager::EnableRemoveLine(const RemoveLineList* array_removeData, TILE_TYPE type)
{
    // Has to come before the list is replaced, because the old list is the only record of which
    // tiles were recoloured.
    ResetEnableRemoveLineAlpha();
    if (!array_removeData)
        return;
    m_array_before_removeable_line = *array_removeData;
    for (const RemoveLineData& line : m_array_before_removeable_line) {
        if (!line.isEnable)
            break;
        ForEachCell(line, [this, type](int x, int y) {
            if (GameTile* tile = GetTile(x, y))
                tile->ChangeTile(true, type);
        });
    }
}

// Each tile leaves the grid at once, while its view moves to m_trans_removes and plays its removal
// there. That frees the cell for a new tile without waiting for the animation.
void GameMapManager::RemoveLine(const RemoveLineList& array_removeData)
{
    // The tiles float away with their own sprites.
    ResetEnableRemoveLineAlpha();
    DataManager& data = DataManager::Instance();
    for (const RemoveLineData& line : array_removeData) {
        if (!line.isEnable)
            break;
        // A cell where a row and a column cross goes with the first of the
        // two lines; the second finds it empty, so its mission tile is
        // collected once.
        ForEachCell(line, [&](int x, int y) {
            GameTile*& cell = m_array_tiles[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            if (GameTile* tile = cell) {
                tile->GetNode()->SetParent(m_trans_removes, Node::KeepWorld::Yes);
                tile->RemoveTileByLineClear();
                if (effectManager)
                    effectManager->ShowRemoveTile(x, y);
                if (missionTilemanager)
                    missionTilemanager->RemoveTileMap(true, x, y);
                data.RemoveMapTile(x, y);
            }
            cell = nullptr;
        });
    }
}

// The saved board and the mission tiles are cleared before the first wait, so a game interrupted
// during the fade is already recorded as empty. The views stay in the grid until the fade ends,
// since SetAllAlpha finds them there.
Routine GameMapManager::RelayGame()
{
    DataManager& data = DataManager::Instance();
    for (int x = 0; x < m_maxX; ++x) {
        for (int y = 0; y < m_maxY; ++y) {
            data.RemoveMapTile(x, y);
            if (missionTilemanager)
                missionTilemanager->RemoveTileMap(false, x, y);
        }
    }
    float t = 0.0f;
    while (t < kFadeSeconds) {
        t += Time::DeltaTime();
        SetAllAlpha(1.0f - Mathf::Clamp01(t / kFadeSeconds));
        co_await NextFrame {};
    }
    for (auto& column : m_array_tiles) {
        for (GameTile*& tile : column) {
            if (tile)
                tile->RemoveTile();
            tile = nullptr;
        }
    }
}

// With isDataRest false only the views go and the saved board is kept, so LoadSavedMap can show it
// again. The same flag is passed on to the mission tiles.
void GameMapManager::ReSetMap(bool isDataRest)
{
    // A fade still running would reach tiles that are back in the pool.
    StopAllRoutines();
    DataManager& data = DataManager::Instance();
    for (int x = 0; x < m_maxX; ++x) {
        for (int y = 0; y < m_maxY; ++y) {
            GameTile*& tile = m_array_tiles[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            if (tile)
                tile->RemoveTile();
            tile = nullptr;
            if (isDataRest)
                data.RemoveMapTile(x, y);
        }
    }
    if (missionTilemanager)
        missionTilemanager->ResetMissionTile(isDataRest);
}

void GameMapManager::CallBackUpDownTile(int x, int y)
{
    if (GameTile* tile = GetTile(x, y)) {
        tile->GetNode()->SetAsLastSibling();
        tile->SetScaleUpDown();
    }
}
