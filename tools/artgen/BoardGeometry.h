#pragma once

#include "Sdf.h"
#include "TileArt.h"

namespace art {

// Cell pitch on the board in design units; tiles are two units smaller.
inline constexpr int kCellPitch = 78;
// Border of the board sprite around the 8 x 8 cells.
inline constexpr int kBoardPadding = 16;
inline constexpr int kBoardSpriteSize = 8 * kCellPitch + 2 * kBoardPadding;

// Pixel centre of board cell (x, y) in the board sprite; row 0 is the bottom.
inline Vec2 BoardCellCentre(int x, int y)
{
    return { kBoardPadding + kCellPitch * (x + 0.5f), kBoardPadding + kCellPitch * (7 - y + 0.5f) };
}

} // namespace art
