#pragma once

// How a row of digit images sits on its component's origin.
enum class NUMBER_ALIGNMENT : int {
    RIGHT = 0,  // the last digit's centre on the origin
    CENTER = 1, // the row centred on the origin
    LEFT = 2,   // the first digit's centre on the origin
};
