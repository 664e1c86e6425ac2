#pragma once

// The steps of the guided first game, each one placement.
enum class TUTORIAL_STEP : int {
    FISRT_PUT_BLOCK = 0,  // the block of tutorial slot 0
    SECOND_PUT_BLOCK = 1, // the block of tutorial slot 2
    THREE_PUT_BLOCK = 2,  // the block of tutorial slot 1
    END_TUTORIAL = 3,     // the tutorial has ended
};

inline constexpr int TUTORIAL_STEP_COUNT = 3;
