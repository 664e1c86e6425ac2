// The points of a placement, its score effect and its sounds, played through
// the main scene with the shipped tables (gap 150, edge 300, clear 1000,
// combo bonus 10 for a count of 2 ... 500 from 11 on).

#include "game/MainSceneFixture.h"

namespace {

struct ScoringCase {
    const char* name;
    std::vector<std::string> board; // rows from the top
    int block;                      // dropped from slot 0
    int x;
    int y;
    int comboBefore = 0;
    int putCountBefore = 0;
    int multiple = 1;
    long long points = 0;
    const char* shown = "";
    int specialSounds = 0;
    const char* comboSound = nullptr; // combo_first, combo_many or none
};

// Row 3 lacks three cells; the 3-cell bar fills them. (0, 7) keeps the board
// from emptying.
const std::vector<std::string> kRowOfThree = {
    "0.......", "........", "........", "........", "000...00", "........", "........", "........",
};
// Columns 2 and 3 are full but for row 3, which lacks five cells: the
// 5-cell bar completes two columns and a row.
const std::vector<std::string> kThreeLines = {
    "..00...0", "..00....", "..00....", "..00....", "00.....0", "..00....", "..00....", "..00....",
};
// Row 4 and column 3 lack only (3, 4), away from every border.
const std::vector<std::string> kHole = {
    "...0....", "...0....", "...0....", "000.0000", "...0....", "...0....", "...0....", "0..0....",
};
// Row 0 and column 7 lack only their shared corner (7, 0).
const std::vector<std::string> kCorner = {
    "0......0", ".......0", ".......0", ".......0", ".......0", ".......0", ".......0", "0000000.",
};
// The board's only tiles: row 2 but for (4, 2).
const std::vector<std::string> kLastRow = {
    "........", "........", "........", "........", "........", "0000.000", "........", "........",
};

class Scoring : public MainSceneFixture, public ::testing::WithParamInterface<ScoringCase> {};

} // namespace

TEST_P(Scoring, APlacementScoresShowsAndSoundsAsItsLinesAndPatternsSay)
{
    const ScoringCase& c = GetParam();
    SaveBoard(c.board);
    SaveSlots(c.block, 35, 35);
    Data().SetCombo(c.comboBefore);
    Data().SetPutCount(c.putCountBefore);
    StartScene();
    Data().m_score_multiple = c.multiple;
    const long long before = Data().m_score;

    Drop(0, c.x, c.y);
    driver->AdvanceSeconds(0.2f);

    EXPECT_EQ(Data().m_score - before, c.points);
    EXPECT_EQ(Data().m_ui_score - before, c.points) << "the shown score moves with the rule";
    EXPECT_EQ(ShownScore(), c.shown);
    EXPECT_EQ(Played("special_score"), c.specialSounds);
    EXPECT_EQ(Played("combo_first"), c.comboSound && std::string(c.comboSound) == "combo_first" ? 1 : 0);
    EXPECT_EQ(Played("combo_many"), c.comboSound && std::string(c.comboSound) == "combo_many" ? 1 : 0);
    EXPECT_EQ(Data().m_score_multiple, 1) << "a scoring removal uses up the multiplier";
}

INSTANTIATE_TEST_SUITE_P(Examples, Scoring,
    ::testing::Values(
        ScoringCase { "OneLineOfThreeCells", kRowOfThree, 2, 4, 3, 0, 0, 1, 13, "one line" },
        ScoringCase { "ThreeLinesInASecondCombo", kThreeLines, 9, 4, 3, 1, 0, 1, 1210, "line_3", 0, "combo_first" },
        ScoringCase { "ThreeLinesWithATripleMultiplier", kThreeLines, 9, 4, 3, 1, 0, 3, 3630, "line_3", 0, "combo_first" },
        ScoringCase { "ThirdComboPlaysTheLongerSound", kRowOfThree, 2, 4, 3, 2, 0, 1, 13 + 20, "one line", 0, "combo_many" },
        ScoringCase { "TwelfthComboScoresTheLastBonus", kRowOfThree, 2, 4, 3, 11, 0, 1, 13 + 500, "one line", 0, "combo_many" },
        ScoringCase { "AHoleFilledAwayFromTheBorder", kHole, 1, 3, 4, 0, 0, 1, 110 + 150, "gap_shot", 1 },
        ScoringCase { "ABorderRowWithABorderColumn", kCorner, 1, 7, 0, 0, 0, 1, 110 + 300, "edge", 1 },
        ScoringCase { "AnEmptiedBoardEarlyShowsALineScore", kLastRow, 1, 4, 2, 0, 0, 1, 11 + 1000, "one line" },
        ScoringCase { "AnEmptiedBoardAtTheFifthPlacementShowsTheBoardClear", kLastRow, 1, 4, 2, 0, 4, 1, 11 + 1000,
            "map clear", 1 }),
    [](const ::testing::TestParamInfo<ScoringCase>& info) { return std::string(info.param.name); });
