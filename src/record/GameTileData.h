#pragma once

#include "tables/TableRecords.h"

// One board cell of the saved game in progress.
struct GameTileData {
    bool isEnable = false; // the cell holds a tile
    int x = 0;             // column of the cell
    int y = 0;             // row of the cell
    TILE_TYPE type = TILE_TYPE::ONE;

    friend bool operator==(const GameTileData&, const GameTileData&) = default;
};
