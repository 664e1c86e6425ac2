#pragma once

#include "tables/TableRecords.h"

// One board cell's mission tile in the saved game in progress.
struct GameMissionTileData {
    bool isEnable = false; // a mission tile lies on this cell
    int value = 0;         // gold, score or multiplier, by type
    MISSION_TYPE type = MISSION_TYPE::GOLD;
    int x = 0; // column of the cell
    int y = 0; // row of the cell

    friend bool operator==(const GameMissionTileData&, const GameMissionTileData&) = default;
};
