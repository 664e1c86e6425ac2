/*
 * Covers the game in progress that DataManager holds: the 8 x 8 board, the mission tiles on it,
 * the three waiting slots, and the selected and remaining missions. Operations change the members,
 * SaveDatas() turns them into five JSON texts in Prefs, and Restart() reads them back. The tests
 * check each stage apart, then the whole round trip through a GameInProgress snapshot. Missions
 * are drawn at random, so a test either compares sets, fixes the random source or assigns the
 * missions itself.
 */
#include "platform/base/Context.h"
#include "platform/base/Log.h"
#include "platform/base/MemoryPrefs.h"
#include "platform/base/Prefs.h"
#include "platform/base/Random.h"
#include "record/DataManager.h"
#include "record/support/RecordTestSupport.h"
#include "tables/TableManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

using RecordTestSupport::GameInProgress;
using RecordTestSupport::Restart;

namespace {

class SavedGame : public testing::Test {
protected:
    void SetUp() override { RecordTestSupport::LoadTestTables(); }
    Prefs& prefs = Prefs::Store();
    // Block ids start at 1 and the vector at 0, so id 5 is blocks[4]. The id must exist, as
    // nothing checks it here. The catalogue keeps ownership of the returned block.
    const TableBlock* Block(int id) { return TableManager::Instance().block.blocks[id - 1].get(); }
};

// Remembers the order in which string keys are written.
class RecordingPrefs : public MemoryPrefs {
public:
    void SetString(std::string_view key, const std::string& value) override
    {
        // The key is noted and the value still stored, so a DataManager running on this store can
        // read back what it wrote. Integer and float writes are not noted.
        written.emplace_back(key);
        MemoryPrefs::SetString(key, value);
    }
    std::vector<std::string> written;
};

// Builds the text of one board cell by hand, without the JSON library: Cell(true, 2, 5, 3) gives
// {"isEnable":true,"x":2,"y":5,"type":3}.
std::string Cell(bool on, int x, int y, int type)
{
    return std::string("{\"isEnable\":") + (on ? "true" : "false") + ",\"x\":" + std::to_string(x)
        + ",\"y\":" + std::to_string(y) + ",\"type\":" + std::to_string(type) + "}";
}

} // namespace

TEST_F(SavedGame, FirstStartHasAnEmptyBoardEmptySlotsAndOneDrawnMission)
{
    DataManager& data = Restart();
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
            // An empty board cell is all defaults, with x and y at 0 wherever it lies. An empty
            // mission cell, checked next, carries its own position.
            EXPECT_EQ(data.m_array_map_tile_data[x][y], GameTileData {});
            EXPECT_EQ(data.m_array_mission_tile_data[x][y], (GameMissionTileData { false, 0, MISSION_TYPE::GOLD, x, y }));
        }
    for (const GameBlockData& slot : data.m_array_wait_block_data)
        EXPECT_EQ(slot, GameBlockData {});
    EXPECT_EQ(data.m_list_missions.size(), 3u);
    EXPECT_EQ(data.m_selected_mission.success_count, 0);
    // The selected mission and the three listed ones make four entries. They can fill the set 1 to
    // 4 only if none is repeated or lost.
    std::set<int> seen { data.m_selected_mission.mission.index };
    for (const GameMissionData& m : data.m_list_missions)
        seen.insert(m.mission.index);
    EXPECT_EQ(seen, (std::set<int> { 1, 2, 3, 4 }));
    EXPECT_EQ(RecordTestSupport::GameInProgressProblem(data), "");
    // Nothing of the game in progress is written by loading alone.
    EXPECT_FALSE(prefs.HasKey(DataManager::KEY_MAP_TILE_DATA));
}

TEST_F(SavedGame, MissionsAreDrawnOncePerCycleAndTheCycleThenStartsAgain)
{
    DataManager& data = Restart();
    for (int cycle = 0; cycle < 3; ++cycle) {
        // Puts all four missions back in the list with none of them drawn, so the four draws below
        // must empty it.
        data.ResetMissions();
        std::set<int> drawn;
        for (int i = 0; i < 4; ++i) {
            data.ChangeMission();
            drawn.insert(data.m_selected_mission.mission.index);
        }
        EXPECT_EQ(drawn, (std::set<int> { 1, 2, 3, 4 })) << "cycle " << cycle;
        EXPECT_TRUE(data.m_list_missions.empty());
        // Gives the selected mission some progress, so that the 0 after the fifth draw shows a
        // fresh count and not one that was never touched.
        data.AddMissionCount(1);
        data.ChangeMission(); // the fifth draw refills the list with fresh counts
        EXPECT_EQ(data.m_list_missions.size(), 3u);
        EXPECT_EQ(data.m_selected_mission.success_count, 0);
    }
}

TEST_F(SavedGame, MissionDrawTakesTheRandomPositionOfTheRemainingList)
{
    DataManager& data = Restart();
    data.ResetMissions();
    std::vector<std::pair<int, int>> asked;
    // Installed after ResetMissions() so that only the two draws are recorded. The upper bound is
    // exclusive, so max - 1 picks the last entry: position 3 of four takes mission 4, then
    // position 2 of the remaining three takes mission 3.
    Random::SetSource([&](int min, int max) {
        asked.push_back({ min, max });
        return max - 1;
    });
    data.ChangeMission();
    data.ChangeMission();
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>> { { 0, 4 }, { 0, 3 } }));
    EXPECT_EQ(data.m_selected_mission.mission.index, 3);
}

TEST_F(SavedGame, MissionCountStopsAtTheMissionsLines)
{
    DataManager& data = Restart();
    data.m_selected_mission = GameMissionData { 1, TableMission { 1, 3, MISSION_TYPE::GOLD, 10 } };
    // 1 + 5 would be 6, but the mission has 3 lines, so the count stops there.
    data.AddMissionCount(5);
    EXPECT_EQ(data.m_selected_mission.success_count, 3);
    data.AddMissionCount(0);
    EXPECT_EQ(data.m_selected_mission.success_count, 3);
}

TEST_F(SavedGame, TileSlotAndMissionOperationsChangeOnlyTheirCell)
{
    DataManager& data = Restart();
    data.AddMapTile(TILE_TYPE::FOUR, 2, 5);
    data.RemoveMapTile(2, 5);
    // Removing a tile only switches it off; its position and kind stay in the cell. An emptied
    // slot keeps its block id in the same way.
    EXPECT_EQ(data.m_array_map_tile_data[2][5], (GameTileData { false, 2, 5, TILE_TYPE::FOUR }));

    data.AddWaitBlock(1, Block(4));
    data.AddWaitBlock(2, nullptr); // a missing block changes nothing
    data.RemoveWaitBlock(1);
    EXPECT_EQ(data.m_array_wait_block_data[1], (GameBlockData { false, 4 }));
    EXPECT_EQ(data.m_array_wait_block_data[2], GameBlockData {});

    data.AddMissionTile(MISSION_TYPE::SCORE, 10000, 6, 1);
    EXPECT_FALSE(Log::Contains("Already Enable Mission Tile"));
    // The cell is already taken. That is logged once, but the new mission tile still replaces the
    // old one, as the value and kind below show.
    data.AddMissionTile(MISSION_TYPE::MULTIPLE, 2, 6, 1);
    EXPECT_EQ(Log::Count("Already Enable Mission Tile"), 1);
    EXPECT_EQ(data.m_array_mission_tile_data[6][1], (GameMissionTileData { true, 2, MISSION_TYPE::MULTIPLE, 6, 1 }));
    data.RemoveMissionTile(6, 1);
    EXPECT_FALSE(data.m_array_mission_tile_data[6][1].isEnable);
}

TEST_F(SavedGame, OperationsOutsideTheBoardOrSlotsAreLoggedAndIgnored)
{
    DataManager& data = Restart();
    // Taken by value before the calls, as the reference for the state that none of them may touch.
    const GameInProgress before = GameInProgress::Of(data);
    data.AddMapTile(TILE_TYPE::ONE, 8, 0);
    data.RemoveMapTile(-1, 3);
    data.AddMissionTile(MISSION_TYPE::GOLD, 1, 0, 8);
    data.RemoveMissionTile(0, -1);
    // Slots run from 0 to 2, so 3 is the first index past the end, as 8 is for the board.
    data.AddWaitBlock(3, Block(1));
    data.RemoveWaitBlock(-1);
    EXPECT_EQ(RecordTestSupport::GameInProgressDifference(before, GameInProgress::Of(data)), "");
    // Six rejected calls leave six lines, one for each.
    EXPECT_EQ(static_cast<int>(Log::Lines().size()), 6);
}

TEST_F(SavedGame, StoredTextIsCompactJsonWithKeysInFieldOrder)
{
    DataManager& data = Restart();
    data.AddMapTile(TILE_TYPE::FOUR, 2, 5);
    data.AddWaitBlock(0, Block(5));
    data.RemoveWaitBlock(0);
    data.AddMapTile(TILE_TYPE::ONE, 4, 1);
    data.AddMissionTile(MISSION_TYPE::MULTIPLE, 2, 4, 1);
    // The missions are assigned directly because a drawn one would make the expected text random.
    data.m_selected_mission = GameMissionData { 2, TableMission { 2, 4, MISSION_TYPE::SCORE, 1000 } };
    data.m_list_missions = { GameMissionData { 0, TableMission { 4, 2, MISSION_TYPE::GOLD, 5 } } };
    data.SaveDatas();

    std::string board = "[";
    for (int x = 0; x < 8; ++x) {
        board += x ? ",[" : "[";
        for (int y = 0; y < 8; ++y) {
            board += y ? "," : "";
            // The outer array runs over x and the inner one over y. TILE_TYPE::FOUR is stored as 3
            // and ONE as 0, and an untouched cell is written with x and y 0.
            if (x == 2 && y == 5)
                board += Cell(true, 2, 5, 3);
            else if (x == 4 && y == 1)
                board += Cell(true, 4, 1, 0);
            else
                board += Cell(false, 0, 0, 0);
        }
        board += "]";
    }
    board += "]";
    EXPECT_EQ(prefs.GetString(DataManager::KEY_MAP_TILE_DATA), board);
    // Compares with a literal, so a mistake in Cell() cannot hide by appearing on both sides.
    EXPECT_NE(board.find(R"({"isEnable":true,"x":2,"y":5,"type":3})"), std::string::npos);

    EXPECT_EQ(prefs.GetString(DataManager::KEY_BLOCK_DATA),
        R"([{"isEnable":false,"index":5},{"isEnable":false,"index":0},{"isEnable":false,"index":0}])");
    EXPECT_EQ(prefs.GetString(DataManager::KEY_MISSON_SELECTED),
        R"({"success_count":2,"mission":{"index":2,"line":4,"type":1,"reward":1000}})");
    EXPECT_EQ(prefs.GetString(DataManager::KEY_MISSONS_DATA),
        R"([{"success_count":0,"mission":{"index":4,"line":2,"type":0,"reward":5}}])");
    const std::string tiles = prefs.GetString(DataManager::KEY_MISSON_TILE_DATA);
    // The first 44 characters end just after the first x. They fix the field order of a mission
    // tile, which puts value and type before the position, unlike a board cell.
    EXPECT_EQ(tiles.substr(0, 44), R"([[{"isEnable":false,"value":0,"type":0,"x":0)");
    EXPECT_NE(tiles.find(R"({"isEnable":true,"value":2,"type":2,"x":4,"y":1})"), std::string::npos);
    EXPECT_EQ(tiles.find(' '), std::string::npos);
}

TEST_F(SavedGame, SaveDatasWritesTheFiveKeysInItsOrder)
{
    auto recording = std::make_unique<RecordingPrefs>();
    // The raw pointer has to be taken before the move; from then on the Context owns the store.
    RecordingPrefs* store = recording.get();
    Context::Current().SetPrefs(std::move(recording));
    DataManager& data = Restart();
    // The first start writes string keys of its own, such as the current score, and these must not
    // be counted as part of SaveDatas().
    store->written.clear();
    data.SaveDatas();
    // The keys are spelled out instead of using the constants. A changed constant would make
    // existing saves unreachable, and here it would show.
    EXPECT_EQ(store->written,
        (std::vector<std::string> { "KEY_MISSON_TILE_DATA", "KEY_MISSONS_DATA", "KEY_MISSON_SELECTED",
            "KEY_BLOCK_DATA", "KEY_MAP_TILE_DATA" }));
}

TEST_F(SavedGame, RestartAfterSaveDatasGivesEqualMembersFieldForField)
{
    DataManager& data = Restart();
    data.ResetData();
    for (int i = 0; i < 40; ++i) {
        const int x = Random::Range(0, 8), y = Random::Range(0, 8);
        data.AddMapTile(static_cast<TILE_TYPE>(Random::Range(0, 13)), x, y);
        // Skipping a cell that has a mission tile avoids the "Already Enable" line, as the log
        // must be empty at the end. The board tile is placed first because a mission tile on an
        // empty cell does not survive loading.
        if (i % 3 == 0 && !data.m_array_mission_tile_data[x][y].isEnable)
            data.AddMissionTile(static_cast<MISSION_TYPE>(Random::Range(0, 3)), Random::Range(1, 100), x, y);
    }
    data.RemoveMapTile(0, 0);
    // Goes together with the removal above: a mission tile left at (0, 0) would lie on an empty
    // cell and be dropped on restart, and the comparison would fail.
    data.RemoveMissionTile(0, 0);
    data.AddWaitBlock(0, Block(2));
    data.AddWaitBlock(1, Block(3));
    data.AddWaitBlock(2, Block(5));
    data.RemoveWaitBlock(1);
    data.ChangeMission();
    data.AddMissionCount(1);
    data.SaveDatas();
    const GameInProgress saved = GameInProgress::Of(data);

    DataManager& again = Restart();
    EXPECT_EQ(RecordTestSupport::GameInProgressDifference(saved, GameInProgress::Of(again)), "");
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(SavedGame, SaveTurnCommitsTheGameTogetherWithTheTurnsRecordValues)
{
    struct CountingPrefs : MemoryPrefs {
        // Only counts the commits; the values themselves are already in memory after SetString.
        void Save() override { ++saves; }
        int saves = 0;
    };
    auto counting = std::make_unique<CountingPrefs>();
    CountingPrefs* store = counting.get();
    Context::Current().SetPrefs(std::move(counting));
    DataManager& data = Restart();
    data.AddMapTile(TILE_TYPE::TWO, 1, 1);
    data.SaveTurn();
    // The counter is never cleared, so this also shows that neither the start nor AddMapTile()
    // commits by itself.
    EXPECT_EQ(store->saves, 1);
    EXPECT_NE(store->GetString(DataManager::KEY_MAP_TILE_DATA).find(Cell(true, 1, 1, 1)), std::string::npos);
}
