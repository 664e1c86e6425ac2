/*
 * Damages what is stored under the record's keys and checks what the next start makes of it. Most
 * tests save a sound game with SaveBaseline(), overwrite one value in Prefs, call Restart(), and
 * look at the log and the members. The expected pattern is that damage is reported once, only the
 * affected part falls back, and the repaired value is stored. A further Restart() must therefore
 * log nothing. Some tests cover the opposite: unusual values that have to be accepted silently.
 */
#include "platform/base/Context.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/base/Prefs.h"
#include "record/DataManager.h"
#include "record/support/RecordTestSupport.h"
#include "tables/TableManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using RecordTestSupport::GameInProgress;
using RecordTestSupport::Restart;

namespace {

// A saved game with something in every member: tiles at (2, 5) and (4, 1),
// a mission tile on (4, 1), slots 0 and 2 filled, a running mission.
GameInProgress SaveBaseline()
{
    // The tables come first, since the start draws a mission from them and the blocks below are
    // taken from the catalogue.
    RecordTestSupport::LoadTestTables();
    DataManager& data = Restart();
    data.SetGameState(GAME_STATE::PLAY_GAME_FIRST);
    data.SetScore(500);
    data.AddMapTile(TILE_TYPE::FOUR, 2, 5);
    data.AddMapTile(TILE_TYPE::TWO, 4, 1);
    // Lies on the board tile just placed at (4, 1). This link is why a lost board also costs the
    // mission tile.
    data.AddMissionTile(MISSION_TYPE::SCORE, 10000, 4, 1);
    const auto& blocks = TableManager::Instance().block.blocks;
    data.AddWaitBlock(0, blocks[1].get());
    // blocks[4] is the block with id 5 and blocks[1] the one with id 2. Slot 1 is left empty on
    // purpose, so both kinds of slot are stored.
    data.AddWaitBlock(2, blocks[4].get());
    // Progress of 1 tells the saved mission apart from a newly drawn one, whose count is 0.
    data.AddMissionCount(1);
    data.SaveDatas();
    return GameInProgress::Of(data);
}

// Throws if the stored text is not JSON, so it is meant for the sound texts of the baseline.
Json Stored(const char* key) { return Json::parse(Prefs::Store().GetString(key)); }

// One kind of damage: the text to store under a key, and a fragment that the logged reason has to
// contain.
struct BadData {
    const char* name;
    const char* key;
    std::function<std::string()> text; // built from the baseline's stored value
    const char* reason;                // part of the logged reason
};

// Returns the changed text and leaves the store alone; the caller writes it. Everything except the
// edited spot stays as the baseline saved it, so the logged reason can only concern that spot.
std::string Edit(const char* key, const std::function<void(Json&)>& edit)
{
    Json json = Stored(key);
    edit(json);
    return json.dump();
}

std::string Text(const char* text) { return text; }

// Short names for the five keys of the game in progress, which keep the table of cases readable.
const char* const MAP = DataManager::KEY_MAP_TILE_DATA;
const char* const SLOTS = DataManager::KEY_BLOCK_DATA;
const char* const LIST = DataManager::KEY_MISSONS_DATA;
const char* const SELECTED = DataManager::KEY_MISSON_SELECTED;
const char* const TOKENS = DataManager::KEY_MISSON_TILE_DATA;

std::vector<BadData> BadGameCases()
{
    using F = std::function<std::string()>;
    // The list is built before any baseline exists, so each text is a function that reads the
    // store when its case runs. Most cases break one rule each: shape, type, range, position or a
    // reference to the mission table. The row 4294967301 is 2^32 + 5; cut to 32 bits it would
    // become 5, the correct row for that tile, so the size must be checked before narrowing.
    return {
        { "board not JSON", MAP, F([] { return Text("[[{\"isEnable\":tru"); }), "cannot be parsed" },
        { "board not an array", MAP, F([] { return Text("null"); }), "is not an array" },
        { "board with no columns", MAP, F([] { return Text("[]"); }), "0 entries instead of 8" },
        { "board 8 x 7", MAP, F([] { return Edit(MAP, [](Json& j) { j[3].erase(7); }); }), "column 3 has 7 entries" },
        { "board with 9 columns", MAP, F([] { return Edit(MAP, [](Json& j) { j.push_back(j[0]); }); }), "9 entries" },
        { "tile kind 13", MAP, F([] { return Edit(MAP, [](Json& j) { j[2][5]["type"] = 13; }); }), "13 is not a TILE_TYPE" },
        { "tile kind -1", MAP, F([] { return Edit(MAP, [](Json& j) { j[0][0]["type"] = -1; }); }), "is not a TILE_TYPE" },
        { "tile naming another cell", MAP, F([] { return Edit(MAP, [](Json& j) { j[2][5]["x"] = 3; }); }),
            "says it is at (3, 5)" },
        { "isEnable not a boolean", MAP, F([] { return Edit(MAP, [](Json& j) { j[1][1]["isEnable"] = "yes"; }); }),
            "isEnable is not a boolean" },
        { "fractional column", MAP, F([] { return Edit(MAP, [](Json& j) { j[2][5]["x"] = 2.5; }); }), "not an integer" },
        { "row beyond 32 bits", MAP, F([] { return Edit(MAP, [](Json& j) { j[2][5]["y"] = 4294967301LL; }); }),
            "does not fit in 32 bits" },
        { "cell not an object", MAP, F([] { return Edit(MAP, [](Json& j) { j[6][6] = 7; }); }), "is not an object" },
        { "deeply nested", MAP, F([] { return std::string(5000, '[') + std::string(5000, ']'); }), "nested" },
        { "two slots", SLOTS, F([] { return Edit(SLOTS, [](Json& j) { j.erase(2); }); }), "2 entries instead of 3" },
        { "slots not JSON", SLOTS, F([] { return Text("[{\"isEnable\":true,,]"); }), "cannot be parsed" },
        { "unknown listed mission", LIST, F([] { return Edit(LIST, [](Json& j) { j[0]["mission"]["index"] = 99; }); }),
            "mission 99 is not in the mission table" },
        { "listed count above line", LIST, F([] { return Edit(LIST, [](Json& j) { j[0]["success_count"] = 9; }); }),
            "success_count 9 is outside" },
        { "mission listed twice", LIST, F([] { return Edit(LIST, [](Json& j) { j.push_back(j[0]); }); }), "listed 2 times" },
        { "listed entry without mission", LIST, F([] { return Edit(LIST, [](Json& j) { j[0].erase("mission"); }); }),
            "has no mission" },
        { "mission list an object", LIST, F([] { return Text("{}"); }), "is not an array" },
        { "unknown selected mission", SELECTED, F([] { return Edit(SELECTED, [](Json& j) { j["mission"]["index"] = 77; }); }),
            "mission 77 is not in the mission table" },
        { "negative selected count", SELECTED, F([] { return Edit(SELECTED, [](Json& j) { j["success_count"] = -1; }); }),
            "success_count -1 is outside" },
        { "selected mission an array", SELECTED, F([] { return Text("[1,2]"); }), "is not an object" },
        { "mission kind 3", TOKENS, F([] { return Edit(TOKENS, [](Json& j) { j[4][1]["type"] = 3; }); }),
            "3 is not a MISSION_TYPE" },
        { "mission cell naming another cell", TOKENS, F([] { return Edit(TOKENS, [](Json& j) { j[0][7]["y"] = 0; }); }),
            "says it is at (0, 0)" },
        { "mission tiles 8 x 9", TOKENS, F([] { return Edit(TOKENS, [](Json& j) { j[5].push_back(j[5][0]); }); }),
            "column 5 has 9 entries" },
    };
}

// Expects the default for the damaged key and the baseline for the rest, apart from two links: a
// lost board takes its mission tile along, and a lost selected mission is replaced by one from the
// list.
void ExpectDefaultFor(const char* key, const DataManager& data, const GameInProgress& baseline)
{
    const GameInProgress now = GameInProgress::Of(data);
    // A std::string makes the comparisons below compare the text of the keys and not their
    // addresses.
    const std::string name = key;
    if (name == MAP) {
        EXPECT_EQ(now.board, DataManager::MapTileArray {});
        // The mission tile on (4, 1) lay on a board tile that is gone.
        EXPECT_FALSE(now.missionTiles[4][1].isEnable);
        EXPECT_EQ(Log::Count("mission tiles lay on empty cells"), 1);
    } else {
        EXPECT_EQ(now.board, baseline.board);
    }
    EXPECT_EQ(now.slots, name == SLOTS ? DataManager::WaitBlockArray {} : baseline.slots);
    // The baseline lists three missions. A bad list is refilled with all four of the table, a bad
    // selected mission is replaced by drawing one and leaves two, and any other damage leaves
    // three.
    const std::size_t listed = name == LIST ? 4u : name == SELECTED ? baseline.missions.size() - 1 : baseline.missions.size();
    EXPECT_EQ(now.missions.size(), listed);
    if (name != LIST && name != SELECTED) {
        EXPECT_EQ(now.missions, baseline.missions);
    }
    if (name == SELECTED) {
        // Which mission is drawn is random, so only its fresh count can be checked; the baseline's
        // count was 1.
        EXPECT_EQ(now.selected.success_count, 0);
    } else {
        EXPECT_EQ(now.selected, baseline.selected);
    }
    if (name == TOKENS) {
        EXPECT_FALSE(now.missionTiles[4][1].isEnable);
    } else if (name != MAP) {
        EXPECT_EQ(now.missionTiles, baseline.missionTiles);
    }
}

} // namespace

TEST(StoredData, EachKindOfBadSavedGameIsLoggedOnceAndReplacedByItsDefault)
{
    for (const BadData& bad : BadGameCases()) {
        SCOPED_TRACE(bad.name);
        // Each case starts from an empty store and log, so a repair made for one case cannot help
        // the next.
        Context::Reset();
        const GameInProgress baseline = SaveBaseline();
        Prefs::Store().SetString(bad.key, bad.text());
        // Cleared after the damage is stored, so that every line counted below comes from the
        // restart.
        Log::ClearLines();

        DataManager& data = Restart();
        ASSERT_EQ(Log::Count(bad.key), 1) << (Log::Lines().empty() ? "" : Log::Lines().front().text);
        // The message after << is evaluated only on failure. The assertion above has already shown
        // that there is a line, so front() has something to return.
        EXPECT_TRUE(Log::Contains(bad.reason)) << Log::Lines().front().text;
        ExpectDefaultFor(bad.key, data, baseline);
        EXPECT_EQ(RecordTestSupport::GameInProgressProblem(data), "");
        // The rest of the record starts normally.
        EXPECT_EQ(data.m_game_state, GAME_STATE::PLAY_GAME_FIRST);
        EXPECT_EQ(data.m_score, 500);

        // The repair was stored: the next start has nothing to report.
        Log::ClearLines();
        // The repaired game is the reference here, not the baseline: a replacement mission drawn
        // at random must itself have been stored, or the next start would draw again and could
        // differ.
        const GameInProgress repaired = GameInProgress::Of(data);
        DataManager& again = Restart();
        EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front().text;
        EXPECT_EQ(RecordTestSupport::GameInProgressDifference(repaired, GameInProgress::Of(again)), "");
    }
}

TEST(StoredData, ScoreTextThatIsNotADecimalIntegerIsLoggedOnceAndReadAsZero)
{
    // Common number parsers skip leading blanks, take a plus sign or stop at the first odd
    // character, so "12abc" would be read as 12. Here the whole text must be a decimal integer
    // that fits in 64 bits.
    const char* const texts[] = { "12abc", "", " 5", "+5", "5 ", "1e5", "0x10", "3.0", "-", "99999999999999999999",
        // No rule lowers a score below 0: a negative one is damage as well.
        "-20", "-9223372036854775808" };
    for (const char* key : { DataManager::KEY_SCORE_CURRENT, DataManager::KEY_SCORE_BEST }) {
        for (const char* text : texts) {
            SCOPED_TRACE(std::string(key) + " = \"" + text + "\"");
            Context::Reset();
            RecordTestSupport::LoadTestTables();
            Prefs& prefs = Prefs::Store();
            prefs.SetString(DataManager::KEY_SCORE_CURRENT, "300");
            prefs.SetString(DataManager::KEY_SCORE_BEST, "800");
            // Overwrites one of the two sound scores, so the other shows whether the damage stayed
            // confined to its key.
            prefs.SetString(key, text);

            DataManager& data = Restart();
            EXPECT_EQ(Log::Count(key), 1);
            const bool current = std::string(key) == DataManager::KEY_SCORE_CURRENT;
            EXPECT_EQ(data.m_score, current ? 0 : 300);
            // A damaged best is read as 0 and then raised to the current score of 300, as the best
            // is never below it. With a damaged current score the best of 800 is untouched.
            EXPECT_EQ(data.m_score_best, current ? 800 : 300);
            EXPECT_EQ(data.m_ui_score_best, data.m_score_best);
            Log::ClearLines();
            Restart();
            EXPECT_EQ(Log::Count(key), 0);
        }
    }
}

TEST(StoredData, TheLargestScoreAndZeroAreDecimalIntegers)
{
    RecordTestSupport::LoadTestTables();
    Prefs::Store().SetString(DataManager::KEY_SCORE_BEST, "9223372036854775807");
    // The minus sign alone is not damage: the value is 0, which is not below 0.
    Prefs::Store().SetString(DataManager::KEY_SCORE_CURRENT, "-0");
    DataManager& data = Restart();
    EXPECT_EQ(data.m_score_best, 9223372036854775807LL);
    EXPECT_EQ(data.m_score, 0);
    EXPECT_TRUE(Log::Lines().empty());
}

TEST(StoredData, ValuesOfAnotherTypeUnderTheRecordsKeysAreReplaced)
{
    RecordTestSupport::LoadTestTables();
    Prefs& prefs = Prefs::Store();
    // The number itself would be a fine score, but scores are stored as text, so an integer under
    // this key is rejected and not converted.
    prefs.SetInt(DataManager::KEY_SCORE_BEST, 700);
    prefs.SetFloat(DataManager::KEY_BLOCK_DATA, 1.5f);
    prefs.SetInt(DataManager::KEY_GET_GAME_STATE, 42);
    DataManager& data = Restart();
    EXPECT_EQ(Log::Count(DataManager::KEY_SCORE_BEST), 1);
    EXPECT_EQ(Log::Count(DataManager::KEY_BLOCK_DATA), 1);
    EXPECT_EQ(Log::Count(DataManager::KEY_GET_GAME_STATE), 1);
    EXPECT_TRUE(Log::Contains("not a text value"));
    // There is no current score in this store to lift the best, so it stays at 0 instead of being
    // raised as in the score text test.
    EXPECT_EQ(data.m_score_best, 0);
    EXPECT_EQ(data.m_game_state, GAME_STATE::TUTORIAL);
    EXPECT_EQ(data.m_array_wait_block_data, DataManager::WaitBlockArray {});
    Log::ClearLines();
    // The replacements were stored with the right type, so none of the three is reported again.
    Restart();
    EXPECT_TRUE(Log::Lines().empty());
}

TEST(StoredData, AnEmptiedSlotMayKeepTheIdOfABlockTheCatalogueNoLongerHas)
{
    SaveBaseline();
    // The block id is checked only for a filled slot, so 99 passes in the emptied one. Fields
    // missing from the last slot take their defaults, false and 0.
    Prefs::Store().SetString(SLOTS, R"([{"isEnable":false,"index":99},{"isEnable":true,"index":2},{}])");
    DataManager& data = Restart();
    EXPECT_TRUE(Log::Lines().empty());
    EXPECT_EQ(data.m_array_wait_block_data[0], (GameBlockData { false, 99 }));
    EXPECT_EQ(data.m_array_wait_block_data[1], (GameBlockData { true, 2 }));
    EXPECT_EQ(data.m_array_wait_block_data[2], GameBlockData {});
}

TEST(StoredData, ResumedMissionsTakeTheirFieldsFromTheCurrentTable)
{
    SaveBaseline();
    // The baseline's mission was drawn at random, so its index is read from the running instance.
    // That has to happen before the restart.
    const int selected = DataManager::Instance().m_selected_mission.mission.index;
    // Makes every reward differ from the saved one, so the check below can tell whether the table
    // or the saved text was used.
    for (TableMission& row : TableManager::Instance().mission.missions)
        row.reward += 1;
    DataManager& data = Restart();
    // A saved reward that differs from the table is not damage; only the index has to be known.
    EXPECT_TRUE(Log::Lines().empty());
    EXPECT_EQ(data.m_selected_mission.mission.index, selected);
    for (const TableMission& row : TableManager::Instance().mission.missions) {
        if (row.index == selected) {
            EXPECT_EQ(data.m_selected_mission.mission.reward, row.reward);
        }
    }
    // Progress belongs to the player and still comes from the saved game.
    EXPECT_EQ(data.m_selected_mission.success_count, 1);
}

// One bad slot costs only its own block; the sound ones are kept.
TEST(StoredData, ABadSlotIsEmptiedAloneAndTheOtherSlotsAreKept)
{
    // One edit of the stored slots, with the slot number included in the expected reason.
    struct Case {
        const char* name;
        std::function<void(Json&)> edit;
        const char* reason;
    };
    // Every edit hits slot 2, which the baseline filled with block 5. Its flag is still on in the
    // first case, so the unknown id 99 is rejected here although an emptied slot may keep it.
    const Case cases[] = {
        { "unknown block", [](Json& j) { j[2]["index"] = 99; }, "slot 2: block 99 is not in the block catalogue" },
        { "slot not an object", [](Json& j) { j[2] = 7; }, "slot 2 is not an object" },
        { "id not a number", [](Json& j) { j[2]["index"] = "five"; }, "slot 2: index is not an integer" },
        { "flag not a boolean", [](Json& j) { j[2]["isEnable"] = 1; }, "slot 2: isEnable is not a boolean" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Context::Reset();
        const GameInProgress baseline = SaveBaseline();
        Prefs::Store().SetString(SLOTS, Edit(SLOTS, c.edit));
        Log::ClearLines();

        DataManager& data = Restart();
        EXPECT_EQ(Log::Count(SLOTS), 1);
        EXPECT_TRUE(Log::Contains(c.reason)) << (Log::Lines().empty() ? "" : Log::Lines().front().text);
        EXPECT_EQ(data.m_array_wait_block_data[0], baseline.slots[0]);
        // Slot 1 was empty in the baseline, so this checks that a repair does not fill or alter an
        // empty slot either.
        EXPECT_EQ(data.m_array_wait_block_data[1], baseline.slots[1]);
        EXPECT_FALSE(data.m_array_wait_block_data[2].isEnable);
        EXPECT_EQ(GameInProgress::Of(data).board, baseline.board);

        Log::ClearLines();
        // The emptied slot was stored, so the following start finds nothing to report.
        Restart();
        EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front().text;
    }
}

// A state this game does not know resumes a saved game that is sound, and
// otherwise starts as a first launch does.
TEST(StoredData, AnUnknownStoredStateResumesASoundSavedGame)
{
    struct Case {
        const char* name;
        const char* brokenKey; // nullptr: the saved game is sound
        GAME_STATE expected;
    };
    // The same unknown state gives two results: PLAY_GAME_FIRST while board and slots can be read,
    // TUTORIAL as soon as either cannot.
    const Case cases[] = {
        { "sound saved game", nullptr, GAME_STATE::PLAY_GAME_FIRST },
        { "board unreadable", MAP, GAME_STATE::TUTORIAL },
        { "slots unreadable", SLOTS, GAME_STATE::TUTORIAL },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Context::Reset();
        const GameInProgress baseline = SaveBaseline();
        Prefs& prefs = Prefs::Store();
        prefs.SetInt(DataManager::KEY_GET_GAME_STATE, 99);
        // "[[" is cut off in the middle of an array, so the whole text fails to parse. For the
        // slots this matters, as a single bad slot would be emptied alone.
        if (c.brokenKey)
            prefs.SetString(c.brokenKey, "[[");
        Log::ClearLines();

        DataManager& data = Restart();
        EXPECT_EQ(data.m_game_state, c.expected);
        EXPECT_EQ(Log::Count(DataManager::KEY_GET_GAME_STATE), 1);
        // The logged line must also name the state that was chosen, so the decision about the
        // saved game is made before the line is written.
        EXPECT_TRUE(Log::Contains("Stored KEY_GET_GAME_STATE ignored: 99 is not a whole number in 0 ... 11; using "
            + std::to_string(static_cast<int>(c.expected))));
        EXPECT_EQ(prefs.GetInt(DataManager::KEY_GET_GAME_STATE, -1), static_cast<int>(c.expected));
        if (!c.brokenKey) {
            // Replacing the state must not disturb anything else: the board, slots, missions and
            // score are resumed as they were saved.
            EXPECT_EQ(RecordTestSupport::GameInProgressDifference(baseline, GameInProgress::Of(data)), "");
            EXPECT_EQ(data.m_score, 500);
        }
    }
}
