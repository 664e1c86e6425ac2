#pragma once

// The kind of score effect a placement shows. The caption kinds (0 ... 7)
// are also the index of their caption sprite.
enum class SCORE_EFFECT_TYPE : int {
    NONE = -3, // no presentation; never shown
    NO_LINE = -2,
    ONE_LINE = -1,
    TWO_LINE = 0,
    THREE_LINE = 1,
    FOUR_LINE = 2,
    FIVE_LINE = 3,
    SIX_LINE = 4,
    GAPSHOT_LINE = 5,
    EDGE_LINE = 6,
    PERFACT_LINE = 7,
};
