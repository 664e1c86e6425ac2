#pragma once

#include "record/GameMissionData.h"
#include "tables/TableRecords.h"

// What a finished mission paid. Gold and points are in the record already;
// a multiplier token lies on `cell` in the record's saved tokens. The turn
// answers it and the mission views show it, so it has a header of its own
// that both reach without the one seeing the other.
struct MissionPayout {
    bool paid = false;
    GameMissionData mission; // the mission that paid (the record has moved on)
    TableTile cell;          // a multiplier token's cell
};
