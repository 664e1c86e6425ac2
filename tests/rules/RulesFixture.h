#pragma once

#include "record/DataManager.h"
#include "rules/VexoManager.h"
#include "tables/TableManager.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>

// Readable failure messages for the rules' value records.
inline void PrintTo(const TableTile& t, std::ostream* out) { *out << "(" << t.x << ", " << t.y << ")"; }
inline void PrintTo(const RemoveLineData& l, std::ostream* out)
{
    *out << "(" << (l.isEnable ? "true" : "false") << ", "
         << (l.direction == LINE_DIRECTION::VERTICAL ? "VERTICAL" : "HORIZONTAL") << ", " << l.posi << ")";
}

// A small catalogue written straight into the table store: id 1 a single
// cell, id 2 a 3 x 3 square centred on its anchor, id 3 a horizontal bar of
// five centred on its anchor, id 4 a domino reaching right; ids 5 ... 17 are
// single cells too, so the guided first game's ids exist.
class RulesFixture : public testing::Test {
protected:
    void SetUp() override
    {
        AddBlock({ { 0, 0 } });
        AddBlock({ { -1, -1 }, { 0, -1 }, { 1, -1 }, { -1, 0 }, { 0, 0 }, { 1, 0 }, { -1, 1 }, { 0, 1 }, { 1, 1 } });
        AddBlock({ { -2, 0 }, { -1, 0 }, { 0, 0 }, { 1, 0 }, { 2, 0 } });
        AddBlock({ { 0, 0 }, { 1, 0 } });
        while (tables.block.blocks.size() < 17)
            AddBlock({ { 0, 0 } });
        tables.block.spawnDatas = { { 1, 1, 0 } };
    }

    void AddBlock(std::initializer_list<TableTile> tiles)
    {
        auto block = std::make_shared<TableBlock>();
        block->index = static_cast<int>(tables.block.blocks.size()) + 1;
        block->tile = tiles;
        tables.block.blocks.push_back(block);
    }

    const TableBlock* Catalogue(int id) const { return tables.block.blocks.at(static_cast<std::size_t>(id - 1)).get(); }

    // Rows of text, top row (y = 7) first, '#' for a tile.
    static void Fill(MapManager& map, std::initializer_list<const char*> rows)
    {
        int y = static_cast<int>(rows.size()) - 1;
        for (const char* row : rows) {
            for (int x = 0; row[x]; ++x)
                if (row[x] == '#')
                    map.TileAddMap(x, y);
            --y;
        }
    }

    static std::string Picture(const MapManager& map)
    {
        std::string text;
        for (int y = map.maxY - 1; y >= 0; --y) {
            for (int x = 0; x < map.maxX; ++x)
                text += map.IsTile(x, y) ? '#' : '.';
            text += '\n';
        }
        return text;
    }

    TableManager& tables = TableManager::Instance();
    DataManager& data = DataManager::Instance();
};
