#pragma once

#include "Image.h"

namespace art {

inline constexpr int kTileSize = 76;

enum class TileMark {
    None, Circle, Square, Triangle, Diamond, Star, Plus, Heart, Bars, Ring, Cross, Dots
};

// The classic bevelled block tile in one colour; also used by the logo and
// the pictures that show blocks.
Image ClassicTile(Color color, int size = kTileSize);
// A tile of the accessible set: flatter colour with a high-contrast mark.
Image MarkedTile(Color color, TileMark mark, int size = kTileSize);
// A cut-gem tile: a bright table surrounded by four shaded facets.
Image GemTile(Color color, int size = kTileSize);

} // namespace art
