#pragma once

#include "platform/base/Json.h"

#include <string>
#include <vector>

// The records read from the shipped JSON tables. Every field keeps its
// default (0 or empty) when the file leaves its key out, and keys a record
// does not know are ignored.

// A cell offset inside a block shape, or a board cell. Copied by value.
struct TableTile {
    int x = 0;
    int y = 0;

    TableTile() = default;
    TableTile(int cellX, int cellY)
        : x(cellX)
        , y(cellY)
    {
    }
    TableTile(const TableTile& other) = default;
    TableTile& operator=(const TableTile& other) = default;

    friend bool operator==(const TableTile&, const TableTile&) = default;
};

// One block shape of the catalogue. The catalogue owns these objects and
// everything else (the waiting slots, the block views) refers to them through
// `const TableBlock*`; they are never copied out of the catalogue.
struct TableBlock {
    int index = 0;                // 1-based id, equal to catalogue position + 1
    std::vector<TableTile> tile;  // offsets from the anchor (file x minus 2 once loaded)
};

// One entry of the spawn table.
struct TableSpawnBlock {
    int index = 0;        // id of the block this entry produces
    int probabillity = 0; // relative weight in the draw
    int score = 0;        // the entry joins draws once the game's score reaches this
};

// The kind of a mission's reward and of its token on the board.
enum class MISSION_TYPE : int {
    GOLD = 0,
    SCORE = 1,
    MULTIPLE = 2,
};

struct TableMission {
    int index = 0;
    int line = 0; // lines to remove to complete the mission
    MISSION_TYPE type = MISSION_TYPE::GOLD;
    int reward = 0;
};

struct TableCombo {
    int combo = 0; // applies when the running combo count equals combo + 1
    int bonus = 0;
};

struct TableScore {
    int bonus = 0;
};

struct TableLanguageData {
    std::string key;
    std::string KO;
    std::string EN;
    std::string ES;
    std::string RU;
    std::string ZH;
    std::string HI;
    std::string DE;
    std::string JA;
    std::string FR;
    std::string ID;
};

// The kind of a tile, which selects its sprite: colour kinds 0 ... 10, then
// the shadow and the grey sprite.
enum class TILE_TYPE : int {
    ONE = 0,
    TWO = 1,
    THREE = 2,
    FOUR = 3,
    FIVE = 4,
    SIX = 5,
    SEVEN = 6,
    EIGHT = 7,
    NINE = 8,
    TEN = 9,
    ELEVEN = 10,
    SHADOW = 11,
    GRAY = 12,
};

// JSON mapping by field name (nlohmann finds these through the records'
// namespace). Reading never throws for a missing or mistyped field.
void from_json(const Json& json, TableTile& out);
void to_json(Json& json, const TableTile& in);
void from_json(const Json& json, TableBlock& out);
void to_json(Json& json, const TableBlock& in);
void from_json(const Json& json, TableSpawnBlock& out);
void to_json(Json& json, const TableSpawnBlock& in);
void from_json(const Json& json, TableMission& out);
void to_json(Json& json, const TableMission& in);
void from_json(const Json& json, TableCombo& out);
void to_json(Json& json, const TableCombo& in);
void from_json(const Json& json, TableScore& out);
void to_json(Json& json, const TableScore& in);
void from_json(const Json& json, TableLanguageData& out);
void to_json(Json& json, const TableLanguageData& in);
