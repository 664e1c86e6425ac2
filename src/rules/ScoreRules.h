#pragma once

#include "rules/RemoveLineData.h"
#include "rules/ScoreEffectType.h"
#include "tables/ScoreData.h"
#include "tables/TableRecords.h"

#include <vector>

// The points of one placement, computed from rules data only (no view, no
// record), so the game controller, the simulator and the benchmarks share
// one scoring.
//
// NOTE: the points are computed in 64 bits with saturation. The bonuses come
// from shipped tables and the multiplier grows with every multiplier token a
// placement collects, so a 32-bit product could overflow; a score stuck at
// the largest value is better than undefined behaviour or a negative score.
class ScoreRules {
public:
    // Everything the scoring of one placement reads.
    struct Placement {
        const std::vector<TableTile>* tiles = nullptr; // the placed block's offsets
        const RemoveLineList* lines = nullptr;         // the lines it removed
        int x = 0;                                     // its anchor
        int y = 0;
        bool boardClear = false; // the board is empty after the removal
        int combo = 0;           // the running combo, this placement included
        int putCount = 0;        // placements of this game, this one included
        int scoreMultiple = 1;   // the pending multiplier
    };

    struct Score {
        long long points = 0;
        SCORE_EFFECT_TYPE kind = SCORE_EFFECT_TYPE::NO_LINE;
        bool edge = false;
        bool gap = false;
        bool clear = false;
        // The pending multiplier was used and goes back to 1.
        bool consumesMultiplier = false;
    };

    ScoreRules(const ScoreData& table, int mapMaxX, int mapMaxY)
        : m_table(table)
        , m_maxX(mapMaxX)
        , m_maxY(mapMaxY)
    {
    }

    Score Calculate(const Placement& placement) const;

    // A removed border row together with a removed border column.
    bool IsEdgeScore(const RemoveLineList& lines) const;
    // The block's bounding box touches no border and every column and row it
    // spans was removed: the block filled a hole.
    bool IsGapScore(const std::vector<TableTile>& tiles, const RemoveLineList& lines, int posiX, int posiY) const;
    // The line bonus ladder: 1, 10, 80, 480, 1920, 3840.
    static int GetScoreRemovelinebonus(int linecount);

    // The effect kind of a plain n-line removal: ONE_LINE ... SIX_LINE.
    static SCORE_EFFECT_TYPE LineKind(int lineCount);

private:
    static bool HasLine(const RemoveLineList& lines, LINE_DIRECTION direction, int posi);

    const ScoreData& m_table;
    int m_maxX;
    int m_maxY;
};
