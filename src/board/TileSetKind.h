#pragma once

#include "platform/base/Event.h"

// The three interchangeable tile sprite sets. Nothing chooses among them
// yet: tiles always draw from the first loaded set.
enum class TILE_SET : int {
    TILE_SET_A = 0,
    TILE_SET_B = 1,
    TILE_SET_C = 2,
};

using EventTileSet = Event<TILE_SET>;
