/*
 * Lends out pooled reward tokens and runs their animations. Gold and score tokens appear at the
 * start effect, grow, and fly to a counter, where they return to the pool; multipliers fly to a
 * board cell and stay in the grid until the cell is cleared. Pop and Push mark the ends of every
 * loan, and Push also stops the token's routines, so a stopped flight never runs its landing
 * callback. Init has to run first, because it sizes the grid, without which no cell is accepted.
 * Cell changes also keep the saved board data in step.
 */
#include "missions/GameMissionTileManager.h"

#include "feedback/SoundManager.h"
#include "missions/BezierManager.h"
#include "missions/GameMissionTile.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/base/Resources.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "record/DataManager.h"
#include "tables/TableManager.h"


void GameMissionTileManager::Init()
{
    const TableManager& tables = TableManager::Instance();
    tileSize = tables.tile_size;
    m_maxX = tables.map_max_X;
    m_maxY = tables.map_max_Y;
    m_array_mission_tiles.assign(static_cast<std::size_t>(m_maxX),
        std::vector<GameMissionTile*>(static_cast<std::size_t>(m_maxY), nullptr));
    // The hidden parent must exist before the loop below, since Create instantiates the tokens
    // under it. Being inactive, it keeps pooled tokens off the screen.
    if (!m_trans_hide) {
        m_trans_hide = Node::Create("Hide", GetNode());
        m_trans_hide->SetActive(false);
    }
    if (!m_trans_tiles)
        m_trans_tiles = GetNode();
    // One token per cell, so an 8 by 8 board starts with 64. The extra reserve lets the pool's
    // first growth fit without moving the stack's storage.
    const int count = m_maxX * m_maxY;
    m_stack_mission_tiles.reserve(static_cast<std::size_t>(count + kGrowTokens));
    for (int i = 0; i < count; ++i)
        Create();
}

void GameMissionTileManager::Create()
{
    Node* node = Resources::Instantiate("InGame/GameMissionTile", m_trans_hide);
    GameMissionTile* token = node ? node->GetComponent<GameMissionTile>() : nullptr;
    if (!token) {
        Log::Error("GameMissionTileManager: the template InGame/GameMissionTile has no GameMissionTile");
        return;
    }
    // Every flight of this token uses the same three-level curve.
    token->m_curve = { std::vector<Vector3>(3), std::vector<Vector3>(2), std::vector<Vector3>(1) };
    Push(token);
}

// Ends a loan from whatever state the token is in: resting, bouncing, growing or flying. The grid
// is not touched here, so a caller that takes a token from a cell must clear or overwrite that
// cell itself.
void GameMissionTileManager::Push(GameMissionTile* mission_tile)
{
    if (!mission_tile)
        return;
    if (mission_tile->m_in_pool) {
        Log::Error("GameMissionTileManager: token returned twice");
        return;
    }
    // A token collected in flight must not be moved on by its old flight
    // once it is lent out again.
    if (bezierManager)
        bezierManager->StopFlight(mission_tile->m_routine_flight);
    StopRoutine(mission_tile->m_routine_grow);
    // The bounce holds a bare node pointer and would go on scaling the node after its next loan.
    if (m_scale_target == mission_tile->GetNode()) {
        StopRoutine(m_routine_scale);
        m_scale_target = nullptr;
    }
    mission_tile->m_in_pool = true;
    m_stack_mission_tiles.push_back(mission_tile);
    mission_tile->GetNode()->SetParent(m_trans_hide, Node::KeepWorld::Yes);
}

// Grows the pool by kGrowTokens when it is empty and returns null only if creating tokens failed
// too, so callers must check the result.
GameMissionTile* GameMissionTileManager::Pop()
{
    if (m_stack_mission_tiles.empty())
        for (int i = 0; i < kGrowTokens; ++i)
            Create();
    if (m_stack_mission_tiles.empty())
        return nullptr;
    GameMissionTile* token = m_stack_mission_tiles.back();
    m_stack_mission_tiles.pop_back();
    token->m_in_pool = false;
    Node* node = token->GetNode();
    node->SetParent(m_trans_tiles, Node::KeepWorld::Yes);
    // A token can come back in the middle of a grow or bounce, so its scale is reset here, after
    // the change of parent, which may itself adjust the local scale to keep the world size.
    node->localScale = Vector3::One();
    return token;
}

void GameMissionTileManager::SetMissionTilePutMap(std::function<void(int x, int y)> callback)
{
    m_action_tile_put_map = std::move(callback);
}

// The bounds come from the grid itself, and x is tested before it is used to index a column.
// Before Init the grid is empty, so every cell is refused.
bool GameMissionTileManager::IsCell(int x, int y) const
{
    return x >= 0 && y >= 0 && x < static_cast<int>(m_array_mission_tiles.size())
        && y < static_cast<int>(m_array_mission_tiles[static_cast<std::size_t>(x)].size());
}

GameMissionTile* GameMissionTileManager::GetMissionTile(int x, int y) const
{
    return IsCell(x, y) ? m_array_mission_tiles[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] : nullptr;
}

// The result is used unconverted as a token position, so the anchors have to be placed in the same
// frame as m_trans_tiles. A missing anchor gives the origin.
Vector3 GameMissionTileManager::LocalPositionOf(const Node* node) const { return node ? node->localPosition : Vector3 {}; }

// Rebuilds the board's tokens from the saved cells, placing them directly without a flight or the
// put-map callback. The loops stop at the smaller of the map size and MAP_MAX, so neither array is
// read past its end.
void GameMissionTileManager::LoadSavedData()
{
    const DataManager& data = DataManager::Instance();
    for (int x = 0; x < m_maxX && x < DataManager::MAP_MAX; ++x) {
        for (int y = 0; y < m_maxY && y < DataManager::MAP_MAX; ++y) {
            const GameMissionTileData& saved
                = data.m_array_mission_tile_data[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            if (!saved.isEnable)
                continue;
            GameMissionTile*& cell = m_array_mission_tiles[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            // A board that still shows tokens (resumed twice in one session)
            // hands them back first instead of losing them.
            if (cell)
                Push(cell);
            GameMissionTile* token = Pop();
            cell = token;
            if (!token)
                continue;
            token->m_cell = TableTile(x, y);
            // With a tile size of 78, cell (2, 3) lies at (156, 234).
            token->GetNode()->localPosition = Vector3 { static_cast<float>(x * tileSize), static_cast<float>(y * tileSize), 0.0f };
            token->SetData(saved.type, saved.value);
        }
    }
}

GameMissionTile* GameMissionTileManager::PopAtStart(const GameMissionData& mission_data)
{
    GameMissionTile* token = Pop();
    if (!token)
        return nullptr;
    token->GetNode()->localPosition = LocalPositionOf(m_trans_start_effect);
    token->SetData(mission_data.mission.type, mission_data.mission.reward);
    return token;
}

void GameMissionTileManager::CreateGoldMissionTile(const GameMissionData& mission_data)
{
    if (GameMissionTile* token = PopAtStart(mission_data))
        RemoveGoldTile(token);
}

void GameMissionTileManager::CreateScoreMissionTile(const GameMissionData& mission_data)
{
    if (GameMissionTile* token = PopAtStart(mission_data))
        RemoveScoreTile(token);
}

void GameMissionTileManager::CreateMutipleMissionTile(const TableTile& cell, const GameMissionData& mission_data)
{
    if (!IsCell(cell.x, cell.y))
        return;
    GameMissionTile*& owner = m_array_mission_tiles[static_cast<std::size_t>(cell.x)][static_cast<std::size_t>(cell.y)];
    if (owner) {
        Log::Error("Already Enable Mission Tile");
        Push(owner);
    }
    GameMissionTile* token = PopAtStart(mission_data);
    // The cell owns the token from take-off, not from landing, so RemoveTileMap and
    // ResetMissionTile can also find it in flight. If the pool gave nothing, this writes null and
    // drops the pointer to a token just pushed back.
    owner = token;
    if (!token)
        return;
    // Set before the flight starts because LandOnCell reads it, and without a BezierManager the
    // callback runs inside the call below.
    token->m_cell = cell;
    const Vector3 target { static_cast<float>(cell.x * tileSize), static_cast<float>(cell.y * tileSize), 0.0f };
    MoveMissinTile(token, target, kCellFlightSpeed, [this, token] { LandOnCell(token); });
}

void GameMissionTileManager::LandOnCell(GameMissionTile* mission_tile)
{
    SetScaleUpDown(mission_tile->GetNode());
    if (m_action_tile_put_map)
        m_action_tile_put_map(mission_tile->m_cell.x, mission_tile->m_cell.y);
}

void GameMissionTileManager::RemoveTileMap(bool isGetValue, int x, int y)
{
    if (!IsCell(x, y))
        return;
    GameMissionTile*& cell = m_array_mission_tiles[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    GameMissionTile* token = cell;
    if (!token)
        return;
    // Emptied before the token is collected, so a second call for the same cell finds nothing and
    // cannot collect it twice.
    cell = nullptr;
    if (isGetValue) {
        switch (token->missin_type) {
        case MISSION_TYPE::MULTIPLE:
            RemoveMultipleTile(token);
            break;
        case MISSION_TYPE::SCORE:
            RemoveScoreTile(token);
            break;
        case MISSION_TYPE::GOLD:
            RemoveGoldTile(token);
            break;
        }
    } else {
        Push(token);
    }
    // The saved record goes whether or not the value was collected; otherwise LoadSavedData would
    // bring the token back.
    DataManager::Instance().RemoveMissionTile(x, y);
}

// Starts the grow-and-fly towards the gold counter. The counter, the return to the pool and the
// sound all wait for the landing.
void GameMissionTileManager::RemoveGoldTile(GameMissionTile* mission_tile)
{
    // A token collected from a cell may still be on its way there.
    if (bezierManager)
        bezierManager->StopFlight(mission_tile->m_routine_flight);
    mission_tile->m_routine_grow = StartRoutine(MoveScaleUpDown(mission_tile, LocalPositionOf(m_trans_gold),
        [this, mission_tile] {
            DataManager::Instance().UIAddGold(kGoldPaid);
            Push(mission_tile);
            if (SoundManager* sound = SoundManager::Instance())
                sound->PlayEffectSound(SOUND_EFFECT_TYPE::GET_GOLD);
        }));
}

void GameMissionTileManager::RemoveScoreTile(GameMissionTile* mission_tile)
{
    if (bezierManager)
        bezierManager->StopFlight(mission_tile->m_routine_flight);
    mission_tile->m_routine_grow = StartRoutine(MoveScaleUpDown(mission_tile, LocalPositionOf(m_trans_score),
        [this, mission_tile] {
            DataManager::Instance().UIAddScore(kScorePaid);
            Push(mission_tile);
        }));
}

void GameMissionTileManager::RemoveMultipleTile(GameMissionTile* mission_tile)
{
    // Its value went into the pending multiplier with the turn.
    Push(mission_tile);
}

// Empties the whole grid. With isDataRest false the saved records stay, so LoadSavedData can build
// the same board again.
void GameMissionTileManager::ResetMissionTile(bool isDataRest)
{
    for (int x = 0; x < static_cast<int>(m_array_mission_tiles.size()); ++x) {
        auto& column = m_array_mission_tiles[static_cast<std::size_t>(x)];
        for (int y = 0; y < static_cast<int>(column.size()); ++y) {
            if (isDataRest)
                DataManager::Instance().RemoveMissionTile(x, y);
            if (GameMissionTile* token = column[static_cast<std::size_t>(y)])
                Push(token);
            column[static_cast<std::size_t>(y)] = nullptr;
        }
    }
}

// Counts occupied cells, which includes multipliers still flying to theirs but not tokens on their
// way to a counter.
int GameMissionTileManager::GetMissionTileCount() const
{
    int count = 0;
    for (const auto& column : m_array_mission_tiles)
        for (const GameMissionTile* token : column)
            count += token ? 1 : 0;
    return count;
}

void GameMissionTileManager::MoveMissinTile(GameMissionTile* goldTile, Vector3 vec_target, float speed,
    std::function<void()> onComplete)
{
    // Drawn in this order: the sideways jitter, then the side.
    const int r = Random::Range(-20, 21);
    const int side = Random::Range(0, 2);
    Node* node = goldTile->GetNode();
    const Vector3 p = node->localPosition;
    // Side 1 pulls the middle control point a third of the way towards x = 0, so a start at 300
    // gives 200; the other side goes two thirds of the way to kCurveSideX. The height is a third
    // of the way to the target.
    const float cx = side == 1 ? p.x - p.x / 3.0f : p.x + 2.0f * (kCurveSideX - p.x) / 3.0f;
    BezierCurve& curve = goldTile->m_curve;
    curve[0][0] = p;
    curve[0][1] = Vector3 { cx + static_cast<float>(r), p.y + (vec_target.y - p.y) / 3.0f, 0.0f };
    curve[0][2] = vec_target;
    if (!bezierManager) {
        Log::Error("GameMissionTileManager: no BezierManager; the token jumps to its target");
        node->localPosition = vec_target;
        if (onComplete)
            onComplete();
        return;
    }
    goldTile->m_routine_flight = bezierManager->MoveObject(node, curve, speed, std::move(onComplete));
}

// Grows the token from 1 to 2 in place, then starts the flight and shrinks it back to 1 while it
// travels. Flight and shrink advance at the same rate, so they finish at about the same time. The
// flight is a separate routine with its own handle, which is why Push stops both.
Routine GameMissionTileManager::MoveScaleUpDown(GameMissionTile* mission_tile, Vector3 to, std::function<void()> onComplete)
{
    Node* node = mission_tile->GetNode();
    float t = 0.0f;
    while (t < 1.0f) {
        t += Time::DeltaTime() * kGrowRate;
        // Clamped because the last frame can overshoot: t = 1.2 must still give scale 2, not 2.2.
        const float u = 1.0f + Mathf::Clamp01(t);
        node->localScale = Vector3 { u, u, 1.0f };
        co_await NextFrame {};
    }
    MoveMissinTile(mission_tile, to, kCounterFlightSpeed, std::move(onComplete));
    t = 0.0f;
    while (t < 1.0f) {
        t += Time::DeltaTime() * kCounterFlightSpeed;
        const float u = 2.0f - Mathf::Clamp01(t);
        node->localScale = Vector3 { u, u, 1.0f };
        co_await NextFrame {};
    }
}

void GameMissionTileManager::SetScaleUpDown(Node* target)
{
    // NOTE: only one landed token bounces at a time. The one cut short is
    // set back to its rest size, or it would stay enlarged on the board.
    if (m_routine_scale.IsRunning() && m_scale_target && m_scale_target != target)
        m_scale_target->localScale = Vector3::One();
    StopRoutine(m_routine_scale);
    m_scale_target = target;
    m_routine_scale = StartRoutine(ActionScaleUpDown(target));
}

// Swells the node from 1 to 1.5 and back. At 10 per second each half takes about 0.1 seconds, and
// the clamp makes the last step land exactly on 1.
Routine GameMissionTileManager::ActionScaleUpDown(Node* target)
{
    float t = 0.0f;
    while (t < 1.0f) {
        t += 10.0f * Time::DeltaTime();
        const float s = 1.0f + 0.5f * Mathf::Clamp01(t);
        target->localScale = Vector3 { s, s, 1.0f };
        co_await NextFrame {};
    }
    t = 0.0f;
    while (t < 1.0f) {
        t += 10.0f * Time::DeltaTime();
        const float s = 1.5f - 0.5f * Mathf::Clamp01(t);
        target->localScale = Vector3 { s, s, 1.0f };
        co_await NextFrame {};
    }
}
