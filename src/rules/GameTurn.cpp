/*
 * Plays a turn against the engine, record, tables and random stream that Bind stores as plain
 * pointers, so Bind must come before any other call. Place empties the slot, captures the removed
 * lines and lets CheckMission pay a finished mission. Its result goes to Finish, which collects
 * tokens, updates the combo, scores and then refills the slots. The tiles travel between the
 * halves as a borrowed pointer, so the list must stay alive until Finish has scored it.
 */
#include "rules/GameTurn.h"

#include "platform/base/Random.h"
#include "record/DataManager.h"
#include "rules/VexoManager.h"
#include "tables/TableManager.h"

#include <climits>

void GameTurn::Bind(VexoManager& vexo, DataManager& record, const TableManager& tables, RandomStream& random)
{
    m_vexo = &vexo;
    m_record = &record;
    m_tables = &tables;
    m_random = &random;
    // Room for one entry per cell of the token grid, so gathering distinct cells in CheckMission
    // does not reallocate.
    m_free_cells.reserve(DataManager::MAP_MAX * DataManager::MAP_MAX);
}

GameTurn::Placement GameTurn::Place(int slot, int x, int y)
{
    // Static because the returned placement may point to it after this call; an empty slot thus
    // yields an empty list rather than null.
    static const std::vector<TableTile> kNoTiles;
    Placement placement;
    placement.slot = slot;
    placement.x = x;
    placement.y = y;
    // Looked up before RemoveBlock empties the slot.
    const TableBlock* block = m_vexo->blockManager.GetBlockByNumber(slot);
    placement.tiles = block ? &block->tile : &kNoTiles;

    m_record->AddPutCount(1);
    m_vexo->RemoveBlock(slot);
    placement.lines = m_vexo->GetRemoveLine(*placement.tiles, x, y);
    placement.lineCount = CountRemoveLines(placement.lines);
    // Counted before the check, so lines from this placement can complete the mission in the same
    // turn.
    m_record->AddMissionCount(placement.lineCount);
    placement.mission = CheckMission(m_vexo->GetLocatedTiles());
    return placement;
}

GameTurn::MissionPayout GameTurn::CheckMission(const std::vector<TableTile>& located)
{
    MissionPayout payout;
    DataManager& record = *m_record;
    const GameMissionData& mission = record.m_selected_mission;
    if (mission.success_count < mission.mission.line)
        return payout;
    switch (mission.mission.type) {
    case MISSION_TYPE::MULTIPLE: {
        // Only occupied cells without a token can take one; with none the
        // mission stays complete and is tried again after the next placement.
        m_free_cells.clear();
        for (const TableTile& cell : located)
            if (cell.x >= 0 && cell.x < DataManager::MAP_MAX && cell.y >= 0 && cell.y < DataManager::MAP_MAX
                && !record.m_array_mission_tile_data[cell.x][cell.y].isEnable)
                m_free_cells.push_back(cell);
        if (m_free_cells.empty())
            return payout;
        // The size is passed as the upper bound, so the index relies on Range leaving that bound
        // out: 5 free cells need 0 to 4.
        payout.cell = m_free_cells[static_cast<std::size_t>(m_random->Range(0, static_cast<int>(m_free_cells.size())))];
        record.AddMissionTile(mission.mission.type, mission.mission.reward, payout.cell.x, payout.cell.y);
        break;
    }
    case MISSION_TYPE::SCORE:
    case MISSION_TYPE::GOLD:
        PayCounter(mission.mission.type);
        break;
    default:
        return payout;
    }
    payout.paid = true;
    // Copied before ChangeMission, because `mission` refers to the record's own selected mission.
    payout.mission = mission;
    record.ChangeMission();
    return payout;
}

bool GameTurn::CollectToken(int x, int y)
{
    if (x < 0 || x >= DataManager::MAP_MAX || y < 0 || y >= DataManager::MAP_MAX)
        return false;
    DataManager& record = *m_record;
    // A copy, since type and value are still needed once the record's entry is removed.
    const GameMissionTileData token = record.m_array_mission_tile_data[x][y];
    if (!token.isEnable)
        return false;
    record.RemoveMissionTile(x, y);
    switch (token.type) {
    case MISSION_TYPE::MULTIPLE: {
        // The pending multiplier stops at the largest int instead of
        // overflowing when many tokens go in one game.
        int product = 0;
        // On overflow the sign decides the limit: 2000000000 times 2 gives INT_MAX, while
        // 2000000000 times -2 gives INT_MIN.
        if (__builtin_mul_overflow(record.m_score_multiple, token.value, &product))
            product = (record.m_score_multiple < 0) != (token.value < 0) ? INT_MIN : INT_MAX;
        record.m_score_multiple = product;
        break;
    }
    case MISSION_TYPE::SCORE:
    case MISSION_TYPE::GOLD:
        PayCounter(token.type);
        break;
    }
    return true;
}

void GameTurn::PayCounter(MISSION_TYPE type)
{
    // The amounts are fixed whatever the mission shows.
    if (type == MISSION_TYPE::SCORE)
        m_record->AddScore(MissionData::SCORE_PAID);
    else
        m_record->AddGold(MissionData::GOLD_PAID);
}

GameTurn::Outcome GameTurn::Finish(const Placement& placement)
{
    DataManager& record = *m_record;
    Outcome outcome;
    // The removed lines' tokens pay first, so the score below uses a
    // multiplier collected by this very placement. A cell where a row and a
    // column cross pays once: its token is gone after the first.
    for (const RemoveLineData& line : placement.lines) {
        if (!line.isEnable)
            break;
        for (int i = 0; i < DataManager::MAP_MAX; ++i) {
            // For a column, posi is x and i runs over y; for a row they swap. A vertical line at 3
            // visits (3, 0), (3, 1) and so on.
            const bool column = line.direction == LINE_DIRECTION::VERTICAL;
            CollectToken(column ? line.posi : i, column ? i : line.posi);
        }
    }

    // Filled entries come first, so the first one tells whether any line went; a placement without
    // lines ends the combo.
    if (placement.lines[0].isEnable)
        record.AddCombo(1);
    else
        record.SetCombo(0);
    outcome.combo = record.m_combo;

    ScoreRules::Placement scored;
    scored.tiles = placement.tiles;
    scored.lines = &placement.lines;
    scored.x = placement.x;
    scored.y = placement.y;
    scored.boardClear = m_vexo->IsClear();
    scored.combo = record.m_combo;
    scored.putCount = record.m_put_count;
    scored.scoreMultiple = record.m_score_multiple;
    outcome.score = ScoreRules(m_tables->score, m_tables->map_max_X, m_tables->map_max_Y).Calculate(scored);
    // Reset only when the score used the multiplier; otherwise it stays pending for a later
    // placement.
    if (outcome.score.consumesMultiplier)
        record.m_score_multiple = 1;
    record.AddScore(outcome.score.points);

    RefillAndTest(outcome.fits, outcome.anyFits);
    return outcome;
}

void GameTurn::RefillAndTest(std::array<bool, SLOT_COUNT>& fits, bool& anyFits)
{
    // Refilled first, so the tests below see the new blocks.
    m_vexo->CheckEndCreateBlock();
    anyFits = false;
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        fits[static_cast<std::size_t>(slot)] = m_vexo->IsEnablePutBlock(slot);
        // The slot is tested before this OR, so every entry of fits is set even after one slot has
        // fitted.
        anyFits = anyFits || fits[static_cast<std::size_t>(slot)];
    }
}
