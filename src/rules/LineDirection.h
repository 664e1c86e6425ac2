#pragma once

// Selects a line of the board: a column (x = posi) or a row (y = posi).
enum class LINE_DIRECTION : int {
    VERTICAL = 0,
    HORIZONTAL = 1,
};
