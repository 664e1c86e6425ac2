/*
 * Damages a sound set of tables in one way at a time and expects the checker to name the file, the
 * entry and the reason. TableDir supplies the sound files, a test rewrites or removes one, and Use
 * comes before the checker runs. Most damage is listed in one parameterised suite, whose longer
 * texts are built by the helpers above it. Two further tests cover the command's full output and
 * the agreement between checker and loader on what counts as readable.
 */
#include "TableDir.h"

#include "platform/base/Log.h"
#include "tables/DataNode.h"
#include "tables/TableChecker.h"
#include "tables/TableLoader.h"
#include "tables/TableManager.h"
#include "tables/TextKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

// Makes one string of the lines, so that a failed comparison with "" prints every problem found.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const auto& line : lines)
        all += line + "\n";
    return all;
}

} // namespace

TEST(TableChecker, FindsNothingWrongWithSoundTables)
{
    TableDir dir;
    dir.Use();
    EXPECT_EQ(Joined(TableChecker::Check()), "");
}

// One way to damage the tables. `expected` is only the start of the report line, which leaves room
// for wording that follows it, such as the parser's own message after "malformed JSON: ". The
// struct holds bare pointers, so texts built at run time must be kept in strings that outlive the
// tests; the statics below do that.
struct BadTable {
    const char* name;
    const char* path;
    const char* text; // nullptr deletes the file
    const char* expected;
};

class TableCheckerBadTable : public testing::TestWithParam<BadTable> {};

TEST_P(TableCheckerBadTable, ReportsTheFileTheEntryAndTheReason)
{
    const BadTable& bad = GetParam();
    TableDir dir;
    // The rest of the folder stays sound, so the expected line can only come from this one change.
    if (bad.text)
        dir.Write(bad.path, bad.text);
    else
        dir.Remove(bad.path);
    dir.Use();

    const auto problems = TableChecker::Check();
    // One line is enough: a single fault may bring further reports with it, for instance when
    // another table refers to the damaged one.
    const bool found = std::any_of(problems.begin(), problems.end(),
        [&](const std::string& line) { return line.starts_with(bad.expected); });
    EXPECT_TRUE(found) << "expected a line starting with: " << bad.expected << "\ngot:\n" << Joined(problems);
    // `--check-tables` prints it and fails.
    std::ostringstream printed;
    // The command is run over the same folder and must repeat the finding in its output as well as
    // in its exit code.
    EXPECT_EQ(TableChecker::RunCheckTables(printed), 1);
    EXPECT_NE(printed.str().find(bad.expected), std::string::npos) << printed.str();
}

// Seventeen one-cell blocks with block `bad` replaced.
static std::string Catalogue(int badPosition, const std::string& badEntry)
{
    // Seventeen is the smallest catalogue that satisfies the guided first game, which needs blocks
    // 2, 3 and 17. A shorter one would be reported for that as well.
    std::string text = "[";
    for (int id = 1; id <= 17; ++id) {
        text += id > 1 ? "," : "";
        // The ids run from 1, so badPosition is also the entry number the checker reports. The bad
        // entry brings its own index, which may differ from its place.
        text += id == badPosition ? badEntry
                                  : R"({"index":)" + std::to_string(id) + R"(,"tile":[{"x":2,"y":0}]})";
    }
    return text + "]";
}

// Entry 5 carries index 7, where the sequence calls for 5.
static const std::string OUT_OF_SEQUENCE = Catalogue(5, R"({"index":7,"tile":[{"x":2,"y":0}]})");
// The cells span x from 0 to 3 and y from 0 to 2, a box of 4 x 3.
static const std::string TOO_LARGE = Catalogue(3,
    R"({"index":3,"tile":[{"x":0,"y":0},{"x":1,"y":0},{"x":2,"y":0},{"x":3,"y":0},{"x":2,"y":1},{"x":2,"y":2}]})");
static const std::string NO_CELLS = Catalogue(2, R"({"index":2,"tile":[]})");
// The second cell is the same as the first, so the report points at cell 2.
static const std::string REPEATED = Catalogue(4, R"({"index":4,"tile":[{"x":2,"y":0},{"x":2,"y":0}]})");
static const std::string NOT_INT = Catalogue(6, R"({"index":6,"tile":[{"x":"two","y":0}]})");
// With x at 12, even an anchor in column 0 puts the cell beyond column 7. It is still near enough
// not to count as far off, unlike the 5000 in FAR_OFF, which gets a different report.
static const std::string OFF_BOARD = Catalogue(7, R"({"index":7,"tile":[{"x":12,"y":0}]})");

static std::string LanguageWithout(const std::string& key, const std::string& emptyColumn)
{
    // Builds a language table with a row for each key the game uses. With an empty `emptyColumn`
    // the row of `key` is left out; otherwise the row stays and only that column is blank. An
    // empty `key` matches no row, so the call with two empty strings gives the complete table.
    std::string text = "[";
    // The comma depends on whether a row has been written, not on the key's position, because the
    // row left out may be the first.
    bool first = true;
    for (std::string_view k : TextKeys::ALL) {
        if (k == key && emptyColumn.empty())
            continue;
        std::string row = R"({"key":")" + std::string(k) + "\"";
        // Ten text columns; the comparison with emptyColumn is by content, as one side is a
        // std::string.
        for (const char* column : { "KO", "EN", "ES", "RU", "ZH", "HI", "DE", "JA", "FR", "ID" })
            row += std::string(",\"") + column + "\":\"" + (k == key && column == emptyColumn ? "" : "text") + "\"";
        text += (first ? "" : ",") + row + "}";
        first = false;
    }
    return text + "]";
}

static const std::string MISSING_KEY = LanguageWithout("quit_explain", "");
// The sound table with its fourth row written again at the end.
static const std::string REPEATED_KEY = [] {
    // Starts from the complete table, so the repeated key is the only fault.
    std::string text = LanguageWithout("", "");
    const std::size_t fourth = [&] {
        std::size_t at = 0;
        // The text opens with "[", so the first search, from position 1, finds the first row at 1.
        // Each further round starts one character past the last hit, and the fourth round stops at
        // the fourth row.
        for (int row = 0; row < 4; ++row)
            at = text.find("{\"key\"", at + 1);
        return at;
    }();
    // The row ends at the first closing brace, which works because neither the keys nor the filler
    // texts contain one.
    const std::string row = text.substr(fourth, text.find('}', fourth) + 1 - fourth);
    // Drops the closing bracket, adds the copy as the last row and closes the array again.
    return text.substr(0, text.size() - 1) + "," + row + "]";
}();
// ALL counts from 0, so ALL[3] is the key of entry 4. The copy comes after all the rows: with 50
// keys it would be entry 51. Working it out from ALL keeps the test right when keys are added.
static const std::string REPEATED_KEY_EXPECTED = "Table/language: entry "
    + std::to_string(TextKeys::ALL.size() + 1) + ": key " + std::string(TextKeys::ALL[3]) + " repeats entry 4";
static const std::string EMPTY_TEXT = LanguageWithout("shop_benefit", "FR");
// The first cell is in order, so the report must name cell 2.
static const std::string FAR_OFF = Catalogue(8, R"({"index":8,"tile":[{"x":2,"y":0},{"x":5000,"y":0}]})");
// A sound table with one more row that names no key.
static const std::string ROW_WITHOUT_KEY = [] {
    const std::string text = LanguageWithout("", "");
    // The same splice as above: the closing bracket goes, the row and a new bracket are added.
    return text.substr(0, text.size() - 1) + R"(,{"EN":"a text without its key"}])";
}();
static const std::string ROW_WITHOUT_KEY_EXPECTED
    = "Table/language: entry " + std::to_string(TextKeys::ALL.size() + 1) + ": the row has no key";
// The first row's German text written as a number.
static const std::string COLUMN_NOT_TEXT = [] {
    std::string text = LanguageWithout("", "");
    const std::string german = R"("DE":"text")";
    // find gives the first match, which lies in the first row, so the report names entry 1.
    return text.replace(text.find(german), german.size(), R"("DE":5)");
}();

// Each row damages one file, and its name becomes part of the test's name, so it must be unique
// and hold only letters, digits or underscores. Neighbouring rows often differ in one detail:
// weights of 2147483647 and 1 fit an int singly but not as a sum, which is reported for the file,
// whereas 3000000000 alone does not fit and is reported for its entry. The strings passed through
// c_str() are the statics above, which must not change afterwards.
INSTANTIATE_TEST_SUITE_P(Kinds, TableCheckerBadTable,
    testing::Values(
        BadTable { "MissingFile", "Table/mission", nullptr, "Table/mission: file: missing" },
        BadTable { "MalformedJson", "Table/block_spawn", "[{\"index\":1,", "Table/block_spawn: file: malformed JSON: " },
        BadTable { "NotAnArray", "Table/gaps", R"({"bonus":1})", "Table/gaps: file: the top level is not an array" },
        BadTable { "EntryNotAnObject", "Table/combo", "[3]", "Table/combo: entry 1: not an object" },
        BadTable { "BlockOutOfSequence", "Table/block_info", OUT_OF_SEQUENCE.c_str(),
            "Table/block_info: entry 5: index 7 is out of sequence, expected 5" },
        BadTable { "ShapeTooLarge", "Table/block_info", TOO_LARGE.c_str(),
            "Table/block_info: entry 3: the bounding box 4 x 3 is too large for the six-entry line list" },
        BadTable { "ShapeWithoutCells", "Table/block_info", NO_CELLS.c_str(),
            "Table/block_info: entry 2: the shape has no cells" },
        BadTable { "RepeatedCell", "Table/block_info", REPEATED.c_str(),
            "Table/block_info: entry 4 cell 2: repeats a cell of the shape" },
        BadTable { "OffsetNotAnInteger", "Table/block_info", NOT_INT.c_str(),
            "Table/block_info: entry 6 cell 1: \"x\" is not an integer" },
        BadTable { "ShapeFitsNowhere", "Table/block_info", OFF_BOARD.c_str(),
            "Table/block_info: entry 7: the shape fits at no anchor of an empty board" },
        BadTable { "CatalogueTooShortForTheGuidedGame", "Table/block_info", R"([{"index":1,"tile":[{"x":2}]}])",
            "Table/block_info: file: the guided first game needs blocks 2, 3 and 17, but the catalogue holds 1" },
        BadTable { "SpawnNamesNoBlock", "Table/block_spawn",
            R"([{"index":1,"probabillity":1,"score":0},{"index":40,"probabillity":1,"score":0}])",
            "Table/block_spawn: entry 2: index 40 names no block of Table/block_info" },
        BadTable { "NegativeWeight", "Table/block_spawn",
            R"([{"index":1,"probabillity":1},{"index":2,"probabillity":-4}])",
            "Table/block_spawn: entry 2: the weight -4 is negative" },
        BadTable { "NothingDrawableAtTheStart", "Table/block_spawn", R"([{"index":1,"probabillity":5,"score":10}])",
            "Table/block_spawn: file: no entry with a positive weight takes part at score 0" },
        BadTable { "WeightsOverflow", "Table/block_spawn",
            R"([{"index":1,"probabillity":2147483647},{"index":2,"probabillity":1}])",
            "Table/block_spawn: file: the weights add up to more than an int can hold" },
        BadTable { "WeightTooLargeForAnInt", "Table/block_spawn", R"([{"index":1,"probabillity":3000000000}])",
            "Table/block_spawn: entry 1: \"probabillity\" does not fit in an int" },
        BadTable { "EmptyCombo", "Table/combo", "[]", "Table/combo: file: the table is empty" },
        BadTable { "EmptyGaps", "Table/gaps", "[]", "Table/gaps: file: the table is empty" },
        BadTable { "GapsWithTwoRows", "Table/gaps", R"([{"bonus":150},{"bonus":300}])",
            "Table/gaps: file: holds 2 rows; a bonus table holds exactly one" },
        BadTable { "ClearWithoutBonus", "Table/clear", R"([{"bouns":1000}])", "Table/clear: entry 1: has no \"bonus\"" },
        BadTable { "RepeatedComboStep", "Table/combo", R"([{"combo":1,"bonus":10},{"combo":2,"bonus":20},{"combo":1,"bonus":30}])",
            "Table/combo: entry 3: combo step 1 repeats entry 1" },
        BadTable { "ComboWithoutBonus", "Table/combo", R"([{"combo":1,"bonus":10},{"combo":2}])",
            "Table/combo: entry 2: has no \"bonus\"" },
        BadTable { "ComboWithoutStep", "Table/combo", R"([{"bonus":10}])", "Table/combo: entry 1: has no \"combo\"" },
        BadTable { "EmptyEdge", "Table/edge", "[]", "Table/edge: file: the table is empty" },
        BadTable { "EmptyClear", "Table/clear", "[]", "Table/clear: file: the table is empty" },
        BadTable { "EmptyMissions", "Table/mission", "[]", "Table/mission: file: the table is empty" },
        BadTable { "MissionType", "Table/mission", R"([{"index":1,"line":3,"type":7,"reward":1}])",
            "Table/mission: entry 1: the type 7 is not 0 (gold), 1 (score) or 2 (multiplier)" },
        BadTable { "Multiplier", "Table/mission", R"([{"index":1,"line":3,"type":2,"reward":9}])",
            "Table/mission: entry 1: the multiplier 9 is not between 2 and 5" },
        BadTable { "MissionWithoutLines", "Table/mission", R"([{"index":1,"line":0,"type":0,"reward":5}])",
            "Table/mission: entry 1: asks for 0 lines, at least 1 is needed" },
        BadTable { "GoldRewardThatIsNotPaid", "Table/mission", R"([{"index":1,"line":3,"type":0,"reward":30}])",
            "Table/mission: entry 1: a gold mission pays 1 gold, but its reward shows 30" },
        BadTable { "ScoreRewardThatIsNotPaid", "Table/mission", R"([{"index":1,"line":3,"type":1,"reward":500}])",
            "Table/mission: entry 1: a score mission pays 10000 points, but its reward shows 500" },
        BadTable { "MissingTextKey", "Table/language", MISSING_KEY.c_str(),
            "Table/language: key quit_explain: missing" },
        BadTable { "RepeatedTextKey", "Table/language", REPEATED_KEY.c_str(), REPEATED_KEY_EXPECTED.c_str() },
        BadTable { "EmptyTranslation", "Table/language", EMPTY_TEXT.c_str(),
            "Table/language: key shop_benefit: empty FR text" },
        BadTable { "NoTileSet", "Table/TileSet/TILE_SET_A", nullptr, "Table/TileSet: file: no tile set found" },
        BadTable { "TileSetWithoutColours", "Table/TileSet/TILE_SET_A",
            R"({"array_tileSet":[],"sprite_shadow":"s","sprite_gray":"g"})",
            "Table/TileSet/TILE_SET_A: array_tileSet: no colour sprites" },
        BadTable { "TileSetWithoutShadow", "Table/TileSet/TILE_SET_A", R"({"array_tileSet":["a"],"sprite_gray":"g"})",
            "Table/TileSet/TILE_SET_A: sprite_shadow: no sprite path" },
        BadTable { "TileSetWithoutGray", "Table/TileSet/TILE_SET_A", R"({"array_tileSet":["a"],"sprite_shadow":"s"})",
            "Table/TileSet/TILE_SET_A: sprite_gray: no sprite path" },
        BadTable { "TileSetWithAnEmptyGray", "Table/TileSet/TILE_SET_A",
            R"({"array_tileSet":["a"],"sprite_shadow":"s","sprite_gray":""})",
            "Table/TileSet/TILE_SET_A: sprite_gray: no sprite path" },
        BadTable { "TileSetNotAnObject", "Table/TileSet/TILE_SET_A", R"(["a","s","g"])",
            "Table/TileSet/TILE_SET_A: file: the top level is not an object" },
        BadTable { "ColourThatIsNoSpritePath", "Table/TileSet/TILE_SET_A",
            R"({"array_tileSet":["a",3],"sprite_shadow":"s","sprite_gray":"g"})",
            "Table/TileSet/TILE_SET_A: array_tileSet entry 2: not a sprite path" },
        BadTable { "OffsetFarOffAnyBoard", "Table/block_info", FAR_OFF.c_str(),
            "Table/block_info: entry 8 cell 2: offset lies far off any board" },
        BadTable { "TextRowWithoutKey", "Table/language", ROW_WITHOUT_KEY.c_str(), ROW_WITHOUT_KEY_EXPECTED.c_str() },
        BadTable { "TextColumnThatIsNotText", "Table/language", COLUMN_NOT_TEXT.c_str(),
            "Table/language: entry 1: the DE column is not text" }),
    [](const testing::TestParamInfo<BadTable>& info) { return std::string(info.param.name); });

TEST(TableChecker, CommandPrintsEveryProblemAndFailsOrPrintsAllClearAndSucceeds)
{
    TableDir dir;
    dir.Use();
    std::ostringstream sound;
    EXPECT_EQ(TableChecker::RunCheckTables(sound), 0);
    EXPECT_EQ(sound.str(), "Tables are sound.\n");

    // Changed after Use and after a first clean run: the second run has to see the files as they
    // are now, not as they were read before.
    dir.Write("Table/combo", "[]");
    dir.Remove("Table/edge");
    std::ostringstream bad;
    EXPECT_EQ(TableChecker::RunCheckTables(bad), 1);
    // The whole output is compared, so the order counts: edge comes before combo although combo
    // was damaged first. The last line gives the total.
    EXPECT_EQ(bad.str(),
        "Table/edge: file: missing\n"
        "Table/combo: file: the table is empty\n"
        "2 problems in the tables.\n");
}

// The checker reads a file exactly as the game will: texts that JSON readers
// tend to take differently (a byte-order mark, trailing text, a trailing
// comma, a comment, a repeated field) are refused by both or by neither, in
// the same words.
TEST(TableChecker, JudgesAFileAsTheLoaderReadsIt)
{
    // The first text is plain and sound, and the last is an empty file. Which of the others are
    // refused is not written down here; the test only demands that both readers agree.
    const char* const texts[] = {
        R"([{"combo":1,"bonus":10}])",
        "\xEF\xBB\xBF[{\"combo\":1,\"bonus\":10}]",
        R"([{"combo":1,"bonus":10}] [])",
        R"([{"combo":1,"bonus":10},])",
        R"(/* steps */ [{"combo":1,"bonus":10}])",
        R"([{"combo":1,"bonus":10,"bonus":20}])",
        "[{\"combo\":1,\"bonus\":10}]\n\n",
        "",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // A new folder for each text, so nothing written for the previous one remains.
        TableDir dir;
        dir.Write("Table/combo", text);
        dir.Use();
        DataNode::Init(TableManager::Instance());
        // The log gathers lines across the rounds of this loop, and a refusal left from an earlier
        // text would be taken for this one's.
        Log::ClearLines();
        // The result is not checked, since some of these texts may be refused; the log tells
        // which.
        TableLoader::LoadLocalData();
        std::string refused;
        // Cuts the loader's prefix off and keeps the bare reason, so that it can be compared with
        // the checker's wording.
        for (const auto& line : Log::Lines())
            if (line.text.starts_with("Tables: Table/combo: "))
                refused = line.text.substr(std::string("Tables: Table/combo: ").size());

        std::string judged;
        // Only problems with the file as a whole count here, as those are the ones that concern
        // reading it; reports about single entries are passed over.
        for (const std::string& line : TableChecker::Check())
            if (line.starts_with("Table/combo: file: "))
                judged = line;
        // Both must be empty or both filled: one reader refusing what the other accepts is the
        // failure looked for.
        EXPECT_EQ(judged.empty(), refused.empty()) << "checker: " << judged << "\nloader: " << refused;
        if (!refused.empty()) {
            // The two differ only in what stands before the reason: the loader logs "Tables:
            // Table/combo: " and the checker writes "Table/combo: file: ".
            EXPECT_EQ(judged, "Table/combo: file: " + refused);
        }
        // A refused file must leave no combo steps, not even those of the text loaded in the round
        // before, and an accepted one must leave some.
        EXPECT_EQ(TableManager::Instance().score.combo.empty(), !refused.empty());
    }
}
