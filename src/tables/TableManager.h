#pragma once

#include "platform/base/Context.h"
#include "tables/Block.h"
#include "tables/LanguageData.h"
#include "tables/MissionData.h"
#include "tables/ScoreData.h"
#include "tables/TileSetData.h"

// The in-memory store of all static game data. Filled once at start-up by
// TableLoader and read-only afterwards, except for the current language.
class TableManager {
public:
    static TableManager& Instance() { return Context::Current().Get<TableManager>(); }

    int map_max_X = 8;  // board columns
    int map_max_Y = 8;  // board rows
    int tile_size = 78; // edge of one board cell in the board view's units

    // The table groups. DataNode::Init gives each a freshly constructed,
    // empty object before loading; only the loader writes them afterwards.
    Block block;
    MissionData mission;
    ScoreData score;
    LanguageData language;
    TileSetData tileSet;

    // The members DataNode::Init creates, in declaration order.
    template <class Visitor>
    void VisitDataNodes(Visitor&& visit)
    {
        visit(block);
        visit(mission);
        visit(score);
        visit(language);
        visit(tileSet);
    }
};
