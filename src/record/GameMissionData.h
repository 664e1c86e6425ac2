#pragma once

#include "tables/TableRecords.h"

// One mission of the saved game with its progress. The mission row is kept
// by value: it is a small record and the saved game holds its own copy.
struct GameMissionData {
    int success_count = 0; // lines removed so far; never above mission.line
    TableMission mission;

    friend bool operator==(const GameMissionData& a, const GameMissionData& b)
    {
        return a.success_count == b.success_count && a.mission.index == b.mission.index
            && a.mission.line == b.mission.line && a.mission.type == b.mission.type
            && a.mission.reward == b.mission.reward;
    }
};
