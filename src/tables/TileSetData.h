#pragma once

#include "tables/TableRecords.h"
#include "tables/TileSet.h"

#include <vector>

// Every tile sprite set found under "Table/TileSet", in the loader's order;
// only the first one is used for tiles.
struct TileSetData {
    std::vector<TileSet> tileSets;

    // The first set's sprite for a tile kind: its grey sprite for GRAY, its
    // shadow for SHADOW, its colour sprite at position `kind` otherwise.
    // nullptr when no set is loaded or the set has no such colour.
    const Sprite* GetSprite(TILE_TYPE kind) const;
};
