#pragma once

// The waiting blocks below the board: this many slots, numbered from 0. The
// rules, the saved game, the views and the guided first game all count them
// with this one constant.
inline constexpr int SLOT_COUNT = 3;
