#pragma once

#include "tables/TableRecords.h"
#include "tables/TileSet.h"

#include <vector>

// Every tile sprite set found under "Table/TileSet", in the loader's order
// (by file name: TILE_SET_A, TILE_SET_B, ...). Tiles draw from the chosen
// one, the first until another is chosen.
struct TileSetData {
    std::vector<TileSet> tileSets;

    // Draws from the set at this position from now on; a position with no
    // set falls back to the first.
    void Choose(int position) { chosen = position; }
    const TileSet* Chosen() const;

    // The chosen set's sprite for a tile kind: its grey sprite for GRAY,
    // its shadow for SHADOW, its colour sprite at position `kind`
    // otherwise. nullptr when no set is loaded or the set has no such
    // colour.
    const Sprite* GetSprite(TILE_TYPE kind) const;

private:
    int chosen = 0;
};
