// The scoring of one placement as a plain computation over rules data.

#include "rules/ScoreRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <limits>
#include <vector>

namespace {

// Only the listed entries are filled. The empty braces value-initialise the rest, so a list of two
// lines carries no garbage behind them. Pass no more lines than RemoveLineList has entries,
// because the index is not checked.
RemoveLineList Lines(std::initializer_list<RemoveLineData> lines)
{
    RemoveLineList list {};
    std::size_t i = 0;
    for (const RemoveLineData& line : lines)
        list[i++] = line;
    return list;
}

// A vertical line is identified by its x and a horizontal one by its y. The third field marks the
// entry as a removed line, unlike the entries that Lines leaves at their defaults.
RemoveLineData Column(int x) { return { LINE_DIRECTION::VERTICAL, x, true }; }
RemoveLineData Row(int y) { return { LINE_DIRECTION::HORIZONTAL, y, true }; }

ScoreData Table()
{
    ScoreData table;
    table.gap = 150;
    table.edge = 300;
    table.clear = 1000;
    // A combo of 1 pays nothing from this list even though it has an entry for 1: the sum expected
    // in the 64-bit test has no combo share.
    table.combo = { { 1, 10 }, { 2, 20 }, { 10, 500 } };
    return table;
}

// Tiles are offsets from the anchor cell, so (0, 0) is the anchor itself. Cases and placements
// keep this vector's address, which stays valid because it has static lifetime.
const std::vector<TableTile> kSingle = { { 0, 0 } };

struct EdgeCase {
    const char* what;
    RemoveLineList lines;
    bool edge;
};

} // namespace

TEST(ScoreRules, AnEdgeNeedsABorderRowAndABorderColumnRemovedTogether)
{
    const ScoreData table = Table();
    const ScoreRules rules(table, 8, 8);
    // On an 8 by 8 board the border lines have index 0 or 7. Two parallel border lines do not meet
    // in a corner and so do not count. The case with inner lines has Column(2) first, so a check
    // that looked only at the first column and first row would fail it.
    const EdgeCase cases[] = {
        { "row 0 with column 7", Lines({ Column(7), Row(0) }), true },
        { "row 7 with column 0", Lines({ Column(0), Row(7) }), true },
        { "rows 0 and 7 alone", Lines({ Row(0), Row(7) }), false },
        { "columns 0 and 7 alone", Lines({ Column(0), Column(7) }), false },
        { "a border row with an inner column", Lines({ Column(3), Row(0) }), false },
        { "a single border line", Lines({ Row(0) }), false },
        { "a border pair behind inner lines", Lines({ Column(2), Column(7), Row(3), Row(7) }), true },
        { "nothing", Lines({}), false },
    };
    for (const EdgeCase& c : cases)
        EXPECT_EQ(rules.IsEdgeScore(c.lines), c.edge) << c.what;
}

TEST(ScoreRules, AGapNeedsEveryColumnAndRowOfTheBlockRemovedAwayFromTheBorder)
{
    const ScoreData table = Table();
    const ScoreRules rules(table, 8, 8);
    // The anchor is the middle cell: placed at (3, 5), the bar covers columns 2, 3 and 4 of row 5,
    // and all four of those lines have to go.
    const std::vector<TableTile> bar = { { -1, 0 }, { 0, 0 }, { 1, 0 } };
    EXPECT_TRUE(rules.IsGapScore(kSingle, Lines({ Column(3), Row(4) }), 3, 4));
    EXPECT_FALSE(rules.IsGapScore(kSingle, Lines({ Row(4) }), 3, 4)) << "its column stayed";
    // Both lines of the cell are removed here and in the corner case below, so the border alone
    // denies the gap.
    EXPECT_FALSE(rules.IsGapScore(kSingle, Lines({ Column(0), Row(4) }), 0, 4)) << "on the border";
    EXPECT_FALSE(rules.IsGapScore(kSingle, Lines({ Column(7), Row(7) }), 7, 7)) << "in the corner";
    EXPECT_TRUE(rules.IsGapScore(bar, Lines({ Column(2), Column(3), Column(4), Row(5) }), 3, 5));
    EXPECT_FALSE(rules.IsGapScore(bar, Lines({ Column(2), Column(4), Row(5) }), 3, 5)) << "the middle column stayed";
}

// The block must lie clear of all four borders: each border alone, reached
// by the anchor cell or only by the block's far end, takes the bonus away,
// and one cell further in it is paid.
TEST(ScoreRules, AGapTouchingAnyOfTheFourBordersIsNoGap)
{
    const ScoreData table = Table();
    const ScoreRules rules(table, 8, 8);
    const std::vector<TableTile> wide = { { -1, 0 }, { 0, 0 }, { 1, 0 } };
    const std::vector<TableTile> tall = { { 0, -1 }, { 0, 0 }, { 0, 1 } };
    struct Case {
        const char* what;
        const std::vector<TableTile>* tiles;
        int x, y;
        bool gap;
    };
    // The far ends follow from the offsets: wide at x = 1 covers columns 0 to 2, at x = 6 columns
    // 5 to 7, and at x = 2 columns 1 to 3, which is clear. Tall does the same with rows: y = 1
    // reaches row 0, y = 2 does not.
    const Case cases[] = {
        { "on the left border", &kSingle, 0, 4, false },
        { "on the right border", &kSingle, 7, 4, false },
        { "on the top border", &kSingle, 3, 0, false },
        { "on the bottom border", &kSingle, 3, 7, false },
        { "its far end on the left border", &wide, 1, 4, false },
        { "its far end on the right border", &wide, 6, 4, false },
        { "its far end on the top border", &tall, 3, 1, false },
        { "its far end on the bottom border", &tall, 3, 6, false },
        { "a cell inside the left border", &kSingle, 1, 4, true },
        { "a cell inside the right border", &kSingle, 6, 4, true },
        { "a cell inside the top border", &kSingle, 3, 1, true },
        { "a cell inside the bottom border", &kSingle, 3, 6, true },
        { "wide, clear of both sides", &wide, 2, 4, true },
        { "tall, clear of top and bottom", &tall, 3, 2, true },
    };
    for (const Case& c : cases) {
        // Every column and row the block covers is removed, so only the
        // border decides.
        RemoveLineList lines {};
        std::size_t n = 0;
        // The start values lie outside any board coordinate, so the first tile replaces all four
        // of them.
        int minX = 99, maxX = -99, minY = 99, maxY = -99;
        for (const TableTile& t : *c.tiles) {
            minX = std::min(minX, c.x + t.x);
            maxX = std::max(maxX, c.x + t.x);
            minY = std::min(minY, c.y + t.y);
            maxY = std::max(maxY, c.y + t.y);
        }
        // The block wide at (2, 4) gives columns 1, 2 and 3 and then row 4, four entries in all.
        // Running over the whole span is right only because these blocks are straight and have no
        // holes; a block with a gap would get lines it does not cover.
        for (int x = minX; x <= maxX; ++x)
            lines[n++] = Column(x);
        for (int y = minY; y <= maxY; ++y)
            lines[n++] = Row(y);
        EXPECT_EQ(rules.IsGapScore(*c.tiles, lines, c.x, c.y), c.gap) << c.what;
    }
}

TEST(ScoreRules, TheLineBonusClimbsSteeply)
{
    // The steps multiply by 10, 8, 6, 4 and 2, and from six lines on the bonus stays at 3840, as
    // the entry for 9 shows. No line gives the same factor as one line, 1 and not 0.
    const std::pair<int, int> ladder[] = { { 0, 1 }, { 1, 1 }, { 2, 10 }, { 3, 80 }, { 4, 480 }, { 5, 1920 }, { 6, 3840 }, { 9, 3840 } };
    for (auto [lines, bonus] : ladder)
        EXPECT_EQ(ScoreRules::GetScoreRemovelinebonus(lines), bonus) << lines << " lines";
}

TEST(ScoreRules, APlacementWithoutLinesScoresItsCellsAndKeepsTheMultiplier)
{
    const ScoreData table = Table();
    const ScoreRules rules(table, 8, 8);
    const std::vector<TableTile> square = { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } };
    const RemoveLineList none {};
    ScoreRules::Placement placement;
    // The placement holds pointers to the tiles and the lines, so both must outlive the call to
    // Calculate.
    placement.tiles = &square;
    placement.lines = &none;
    placement.combo = 0;
    placement.scoreMultiple = 5;
    const ScoreRules::Score score = rules.Calculate(placement);
    // Four cells give 4 points, not 20: without a line the multiplier of 5 is neither applied nor
    // used up.
    EXPECT_EQ(score.points, 4);
    EXPECT_EQ(score.kind, SCORE_EFFECT_TYPE::NO_LINE);
    EXPECT_FALSE(score.consumesMultiplier);
}

TEST(ScoreRules, PointsAreComputedInSixtyFourBitsAndStopAtTheLargestValue)
{
    ScoreData table = Table();
    table.clear = INT_MAX;
    table.edge = INT_MAX;
    const ScoreRules rules(table, 8, 8);
    // This pair crosses at (7, 0), where the block lies. It earns the factor for two lines and the
    // edge bonus, but no gap bonus because the cell touches the border.
    const RemoveLineList corner = Lines({ Column(7), Row(0) });
    ScoreRules::Placement placement;
    placement.tiles = &kSingle;
    placement.lines = &corner;
    placement.x = 7;
    placement.y = 0;
    placement.boardClear = true;
    placement.combo = 1;
    placement.putCount = 1;

    placement.scoreMultiple = 4;
    // Two lines give 10 * (1 cell + 10) = 110, and clear and edge add INT_MAX each, so the sum is
    // 4294967404. The LL suffixes keep the test's own arithmetic in 64 bits; in int it would
    // overflow.
    const long long sum = 10LL * 11 + 2LL * INT_MAX;
    EXPECT_EQ(rules.Calculate(placement).points, sum * 4) << "beyond 32 bits, exact";

    // Twice the largest bonus times the largest multiplier passes 2^63.
    placement.scoreMultiple = INT_MAX;
    // The 110 line points count here: with them the product exceeds 2^63 by about 2.3 * 10^11,
    // while the two bonuses alone would stay just below it. The limit has to be applied before
    // multiplying, since signed overflow is undefined.
    EXPECT_EQ(rules.Calculate(placement).points, std::numeric_limits<long long>::max());
}
