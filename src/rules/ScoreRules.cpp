/*
 * Turns one placement into points, a caption kind and a few flags. Calculate drives the rest: it
 * counts the lines, tests edge before gap, adds the bonuses to the line score and multiplies once
 * at the end. Enabled entries must stand at the front of the line list, because the searches stop
 * at the first disabled one. The score table is held by reference and must outlive the object.
 */
#include "rules/ScoreRules.h"

#include "rules/VexoManager.h"

#include <algorithm>
#include <limits>

namespace {

constexpr long long kMaxPoints = std::numeric_limits<long long>::max();

long long SaturatingAdd(long long a, long long b)
{
    // Only operands of the same sign can overflow a sum, so the sign of b alone tells which limit
    // was passed.
    long long sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? kMaxPoints : std::numeric_limits<long long>::min();
    return sum;
}

long long SaturatingMultiply(long long a, long long b)
{
    // An overflowing product has no zero factor, so equal signs mean it was too large, unequal
    // signs too small.
    long long product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        return (a < 0) == (b < 0) ? kMaxPoints : std::numeric_limits<long long>::min();
    return product;
}

} // namespace

int ScoreRules::GetScoreRemovelinebonus(int linecount)
{
    switch (linecount) {
    case 2:
        return 10;
    case 3:
        return 80;
    case 4:
        return 480;
    case 5:
        return 1920;
    default:
        return linecount <= 1 ? 1 : 3840;
    }
}

SCORE_EFFECT_TYPE ScoreRules::LineKind(int lineCount)
{
    // ONE_LINE is -1 and every further line one more, up to SIX_LINE.
    const int kind = std::clamp(lineCount, 1, 6) - 2;
    // Two lines give 0 (TWO_LINE); nine are clamped to six and give 4 (SIX_LINE).
    return static_cast<SCORE_EFFECT_TYPE>(kind);
}

bool ScoreRules::HasLine(const RemoveLineList& lines, LINE_DIRECTION direction, int posi)
{
    for (const RemoveLineData& line : lines) {
        if (!line.isEnable)
            break;
        if (line.direction == direction && line.posi == posi)
            return true;
    }
    return false;
}

bool ScoreRules::IsEdgeScore(const RemoveLineList& lines) const
{
    // One line can be a border row or a border column, never both.
    if (!lines[1].isEnable)
        return false;
    bool borderRow = false;
    bool borderColumn = false;
    for (const RemoveLineData& line : lines) {
        if (!line.isEnable)
            break;
        if (line.direction == LINE_DIRECTION::HORIZONTAL)
            borderRow = borderRow || line.posi == 0 || line.posi == m_maxY - 1;
        else
            borderColumn = borderColumn || line.posi == 0 || line.posi == m_maxX - 1;
    }
    return borderRow && borderColumn;
}

bool ScoreRules::IsGapScore(const std::vector<TableTile>& tiles, const RemoveLineList& lines, int posiX, int posiY) const
{
    // An empty shape has an inverted box, so both loops below would run zero times and report a
    // gap.
    if (tiles.empty())
        return false;
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    VexoManager::GetBlocksMinAndMax(tiles, posiX, posiY, minX, maxX, minY, maxY);
    if (minX == 0 || maxX == m_maxX - 1 || minY == 0 || maxY == m_maxY - 1)
        return false;
    // The whole box counts, not just the block's cells: a box two wide and one high needs two
    // columns and one row removed.
    for (int x = minX; x <= maxX; ++x)
        if (!HasLine(lines, LINE_DIRECTION::VERTICAL, x))
            return false;
    for (int y = minY; y <= maxY; ++y)
        if (!HasLine(lines, LINE_DIRECTION::HORIZONTAL, y))
            return false;
    return true;
}

ScoreRules::Score ScoreRules::Calculate(const Placement& placement) const
{
    static const std::vector<TableTile> kNoTiles;
    static const RemoveLineList kNoLines {};
    const std::vector<TableTile>& tiles = placement.tiles ? *placement.tiles : kNoTiles;
    const RemoveLineList& lines = placement.lines ? *placement.lines : kNoLines;

    Score score;
    const int lineCount = CountRemoveLines(lines);
    const long long cells = static_cast<long long>(tiles.size());
    if (lineCount == 0) {
        // A placement without a line neither uses nor resets the multiplier.
        score.points = cells;
        score.kind = SCORE_EFFECT_TYPE::NO_LINE;
        return score;
    }

    score.clear = placement.boardClear;
    score.edge = IsEdgeScore(lines);
    score.gap = !score.edge && IsGapScore(tiles, lines, placement.x, placement.y);

    // Four cells and two lines give 10 * (4 + 10) = 140. The bonuses join before the
    // multiplication, so the multiplier raises them too.
    long long base = static_cast<long long>(GetScoreRemovelinebonus(lineCount)) * (cells + 10);
    if (score.edge)
        base = SaturatingAdd(base, m_table.edge);
    if (score.gap)
        base = SaturatingAdd(base, m_table.gap);
    if (score.clear)
        base = SaturatingAdd(base, m_table.clear);
    base = SaturatingAdd(base, m_table.GetComboScoreByCombo(placement.combo));
    score.points = SaturatingMultiply(base, placement.scoreMultiple);
    score.consumesMultiplier = true;

    // The kind shows one effect, while the flags keep all that apply; a gap cannot accompany an
    // edge, and a cleared board can override either below.
    if (score.edge)
        score.kind = SCORE_EFFECT_TYPE::EDGE_LINE;
    else if (score.gap)
        score.kind = SCORE_EFFECT_TYPE::GAPSHOT_LINE;
    else
        score.kind = LineKind(lineCount);
    // An emptied board early in a game (a lucky first move) is shown as an
    // ordinary line score; from the fifth placement on it gets its own show.
    if (score.clear && placement.putCount >= 5)
        score.kind = SCORE_EFFECT_TYPE::PERFACT_LINE;
    return score;
}
