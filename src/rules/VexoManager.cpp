#include "rules/VexoManager.h"

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "record/DataManager.h"
#include "rules/BitBoard.h"
#include "tables/TableManager.h"

#include <algorithm>
#include <bit>
#include <string>

void VexoManager::Init(const TableManager& tables, DataManager& record, RandomStream& random)
{
    m_record = &record;
    blockManager = BlockManager {};
    mapManager = MapManager {};
    blockManager.Init(tables.block, record, random);
    mapManager.Init(tables.map_max_X, tables.map_max_Y);
    m_array_removeLine.fill(RemoveLineData {});
}

void VexoManager::ResetMap() { mapManager.ReSetMap(); }

void VexoManager::ResetBlock() { blockManager.ResetBlock(); }

void VexoManager::SetTutorial() { blockManager.SetTutorial(); }

void VexoManager::LoadSavedGame()
{
    // Before Init there is no saved game to read.
    if (!m_record)
        return;
    const DataManager& data = *m_record;
    // The array position names the cell; the saved x and y are not read.
    for (std::size_t i = 0; i < data.m_array_map_tile_data.size(); ++i)
        for (std::size_t j = 0; j < data.m_array_map_tile_data[i].size(); ++j)
            if (data.m_array_map_tile_data[i][j].isEnable)
                mapManager.TileAddMap(static_cast<int>(i), static_cast<int>(j));
    for (std::size_t s = 0; s < data.m_array_wait_block_data.size(); ++s)
        if (data.m_array_wait_block_data[s].isEnable)
            blockManager.LoadSavedBlock(static_cast<int>(s), data.m_array_wait_block_data[s].index);
}

void VexoManager::CheckEndCreateBlock()
{
    for (int slot = 0; slot < SLOT_COUNT; ++slot)
        if (!blockManager.IsEnableBlockByIndex(slot))
            CreateNewBlock(slot);
}

void VexoManager::CreateNewBlock(int slotIndex)
{
    const TableBlock* block = blockManager.CreateNewBlock(slotIndex);
    if (action_create_blocks)
        action_create_blocks(slotIndex, block);
}

bool VexoManager::IsEnablePutBlock(int slotIndex) const
{
    const TableBlock* block = blockManager.GetBlockByNumber(slotIndex);
    return block && mapManager.IsSetAnyBlock(block->tile);
}

bool VexoManager::IsEnablePutBlock(int blockIndex, int x, int y) const
{
    const TableBlock* block = blockManager.GetBlockByNumber(blockIndex);
    return block && mapManager.IsEnableBlock(block->tile, x, y);
}

void VexoManager::PutBlock(int blockIndex, int x, int y)
{
    const TableBlock* block = blockManager.GetBlockByNumber(blockIndex);
    if (!block) {
        Log::Error("VexoManager: slot " + std::to_string(blockIndex) + " holds no block to put");
        return;
    }
    mapManager.TileAddMap(block->tile, x, y);
    if (action_tile_add_map)
        action_tile_add_map(blockIndex, block->tile, x, y);
}

void VexoManager::RemoveBlock(int blockIndex)
{
    blockManager.RemoveBlock(blockIndex);
    if (action_remove_block)
        action_remove_block(blockIndex);
}

bool VexoManager::IsClear() const { return mapManager.IsClear(); }

const RemoveLineList& VexoManager::GetEnableRemoveLine(int blockIndex, int posiX, int posiY)
{
    const TableBlock* block = blockManager.GetBlockByNumber(blockIndex);
    std::uint64_t mask = 0;
    if (!block || !mapManager.ShapeMask(block->tile, posiX, posiY, mask) || (mask & mapManager.Occupancy())) {
        // Adding and clearing a shape that overlaps tiles would wipe those
        // tiles; a block that cannot go there completes nothing instead.
        m_array_removeLine.fill(RemoveLineData {});
        return m_array_removeLine;
    }
    // The search runs on the grid with the block added, without touching
    // the grid itself, which is the same as adding and clearing its cells.
    // The box comes from the mask: the bytes hold the columns, their union
    // the rows.
    const std::uint8_t columns = BitBoard::AnyColumns(mask);
    const std::uint8_t rows = BitBoard::AnyRows(mask);
    const int minX = std::countr_zero(columns);
    const int maxX = std::bit_width(columns) - 1;
    const int minY = std::countr_zero(rows);
    const int maxY = std::bit_width(rows) - 1;
    FindLines(mapManager.Occupancy() | mask, minX, maxX, minY, maxY);
    return m_array_removeLine;
}

const RemoveLineList& VexoManager::GetRemoveLine(const std::vector<TableTile>& tiles, int posiX, int posiY)
{
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    GetBlocksMinAndMax(tiles, posiX, posiY, minX, maxX, minY, maxY);
    FindLines(mapManager.Occupancy(), minX, maxX, minY, maxY);
    // Every line is found before any is removed, so a cell where a full row
    // and a full column cross counts for both.
    for (const RemoveLineData& line : m_array_removeLine) {
        if (!line.isEnable)
            break;
        mapManager.RemoveLine(line.direction, line.posi);
    }
    return m_array_removeLine;
}

void VexoManager::FindLines(std::uint64_t bits, int minX, int maxX, int minY, int maxY)
{
    m_array_removeLine.fill(RemoveLineData {});
    const unsigned fullColumns = mapManager.FullColumnsIn(bits);
    const unsigned fullRows = mapManager.FullRowsIn(bits);
    if (!fullColumns && !fullRows)
        return;
    std::size_t k = 0;
    bool overflow = false;
    auto store = [&](LINE_DIRECTION direction, int posi) {
        if (k < m_array_removeLine.size())
            m_array_removeLine[k++] = RemoveLineData(direction, posi, true);
        else
            overflow = true;
    };
    // Only lines through the box can have been completed; clamping the box
    // to the board also keeps the loops short for shapes hanging off it.
    for (int x = std::max(minX, 0); x <= std::min(maxX, mapManager.maxX - 1); ++x)
        if (fullColumns >> x & 1u)
            store(LINE_DIRECTION::VERTICAL, x);
    for (int y = std::max(minY, 0); y <= std::min(maxY, mapManager.maxY - 1); ++y)
        if (fullRows >> y & 1u)
            store(LINE_DIRECTION::HORIZONTAL, y);
    if (overflow)
        Log::Error("VexoManager: a placement completed more than 6 lines; the rest stay on the board");
}

void VexoManager::GetBlocksMinAndMax(const std::vector<TableTile>& tiles, int posiX, int posiY, int& minX,
    int& maxX, int& minY, int& maxY)
{
    if (tiles.empty()) {
        minX = posiX;
        maxX = posiX - 1;
        minY = posiY;
        maxY = posiY - 1;
        return;
    }
    minX = maxX = posiX + tiles.front().x;
    minY = maxY = posiY + tiles.front().y;
    for (const TableTile& t : tiles) {
        minX = std::min(minX, posiX + t.x);
        maxX = std::max(maxX, posiX + t.x);
        minY = std::min(minY, posiY + t.y);
        maxY = std::max(maxY, posiY + t.y);
    }
}

const std::vector<TableTile>& VexoManager::GetLocatedTiles() { return mapManager.GetLocatedTiles(); }
