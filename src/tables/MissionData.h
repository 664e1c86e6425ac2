#pragma once

#include "tables/TableRecords.h"

#include <vector>

// The mission table, in the order the missions are played.
struct MissionData {
    std::vector<TableMission> missions;
};
