#pragma once

#include "tables/TableRecords.h"

#include <vector>

// The mission table, in the order the missions are played.
struct MissionData {
    std::vector<TableMission> missions;

    // A finished gold or score mission always pays these amounts; the row's
    // reward is only what the panel and the token show, so the table checker
    // insists that the two agree and the player is paid what was promised.
    static constexpr int GOLD_PAID = 1;
    static constexpr long long SCORE_PAID = 10000;
};
