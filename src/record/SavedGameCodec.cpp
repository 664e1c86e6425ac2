/*
 * Turns the five parts of a game in progress into compact JSON text and back. The writers append
 * field by field to a caller's string, and the overloads that return a string call them with a
 * fresh one. Each decoder parses its text through ParseText and reads the fields into records that
 * start from their defaults, checking mission rows and enabled blocks against the tables passed
 * in. A failed check writes its reason and travels up as false or nullopt, so the caller gets no
 * half-read value; bad waiting slots are the exception and are blanked singly. Nothing is kept
 * between calls.
 */
#include "record/SavedGameCodec.h"

#include <charconv>

#include "platform/base/Json.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// The stored shapes are at most three levels deep. Anything much deeper is
// damage, and refusing it before parsing keeps hostile text from costing
// deep recursion when the parsed value is destroyed.
constexpr int kMaxNesting = 8;

// Walks the raw text once and counts open brackets without building anything. With a limit of 8,
// eight opening brackets in a row pass and the ninth fails at once. Whether brackets match is left
// to the parser.
bool NestingWithin(std::string_view text, int limit)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        // Brackets inside a string are content and must not count. The character after a backslash
        // is skipped, so an escaped quote does not end the string and an escaped backslash does
        // not escape the quote behind it.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// Every decoder starts here. The reason is written only on failure, and nullopt comes with one.
std::optional<Json> ParseText(std::string_view text, std::string& reason)
{
    if (!NestingWithin(text, kMaxNesting)) {
        reason = "JSON nested more than " + std::to_string(kMaxNesting) + " levels deep";
        return std::nullopt;
    }
    std::string error;
    std::optional<Json> json = JsonUtil::Parse(text, &error);
    if (!json) {
        // The parser quotes the text it stopped at; a long bad string must
        // not become a long log line.
        constexpr std::size_t longest = 160;
        // An error of 500 characters becomes its first 160 and three dots.
        if (error.size() > longest)
            error = error.substr(0, longest) + "...";
        reason = "JSON cannot be parsed (" + error + ")";
    }
    return json;
}

// Field readers: a missing key keeps the default, a present key of the wrong
// type fails with a reason naming the field.
bool ReadBool(const Json& object, const char* key, bool& out, const std::string& where, std::string& reason)
{
    auto it = object.find(key);
    if (it == object.end())
        return true;
    if (!it->is_boolean()) {
        reason = where + ": " + key + " is not a boolean";
        return false;
    }
    out = it->get<bool>();
    return true;
}

// A missing key counts as success and leaves the caller's value alone, while an explicit null is
// treated as a wrong type and fails.
bool ReadInt(const Json& object, const char* key, int& out, const std::string& where, std::string& reason)
{
    switch (JsonUtil::ReadInt(object, key, out, JsonUtil::NullField::IsWrongType)) {
    case JsonUtil::IntField::Missing:
    case JsonUtil::IntField::Read:
        return true;
    case JsonUtil::IntField::NotAnInteger:
        reason = where + ": " + key + " is not an integer";
        return false;
    case JsonUtil::IntField::OutOfRange:
        reason = where + ": " + key + " does not fit in 32 bits";
        return false;
    }
    // The outcomes named above have all returned; this only gives the function an answer for a
    // value outside them.
    return false;
}

template <class Enum>
bool ReadEnum(const Json& object, const char* key, Enum& out, Enum last, const char* typeName,
    const std::string& where, std::string& reason)
{
    // Starting from the current value lets a missing key pass the range check below and keep the
    // field's default.
    int value = static_cast<int>(out);
    if (!ReadInt(object, key, value, where, reason))
        return false;
    // The check takes the enumeration to be numbered from 0 to `last` without gaps. `out` is
    // assigned only afterwards, so a rejected number never reaches the field.
    if (value < 0 || value > static_cast<int>(last)) {
        reason = where + ": " + key + " " + std::to_string(value) + " is not a " + typeName;
        return false;
    }
    out = static_cast<Enum>(value);
    return true;
}

// The size must match exactly: a column of 7 cells fails just as one of 9 does. Callers rely on
// this to index the array without further bounds checks.
bool ExpectArray(const Json& json, std::size_t size, const std::string& what, std::string& reason)
{
    if (!json.is_array()) {
        reason = what + " is not an array";
        return false;
    }
    if (json.size() != size) {
        reason = what + " has " + std::to_string(json.size()) + " entries instead of " + std::to_string(size);
        return false;
    }
    return true;
}

// Must come before the field readers, which look keys up and expect an object.
bool ExpectObject(const Json& json, const std::string& where, std::string& reason)
{
    if (json.is_object())
        return true;
    reason = where + " is not an object";
    return false;
}

// The position prefix of the reasons, column first: x 2 and y 5 give "cell [2][5]".
std::string Cell(int x, int y) { return "cell [" + std::to_string(x) + "][" + std::to_string(y) + "]"; }

// Reads every cell of an 8 x 8 array of columns with `readCell`.
template <class Cells, class ReadCell>
bool ReadGrid(const Json& json, Cells& cells, std::string& reason, ReadCell&& readCell)
{
    // The outer array is the column x and the inner one the row y, the same order the writers use.
    // Reading stops at the first bad cell with the earlier ones already filled in, so a caller
    // must drop the whole array on false.
    constexpr int size = DataManager::MAP_MAX;
    if (!ExpectArray(json, size, "the board", reason))
        return false;
    for (int x = 0; x < size; ++x) {
        const Json& column = json[static_cast<std::size_t>(x)];
        if (!ExpectArray(column, size, "column " + std::to_string(x), reason))
            return false;
        for (int y = 0; y < size; ++y) {
            const Json& cell = column[static_cast<std::size_t>(y)];
            // The order matters: `readCell` runs only once the cell is known to be an object.
            if (!ExpectObject(cell, Cell(x, y), reason) || !readCell(cell, x, y, cells[x][y]))
                return false;
        }
    }
    return true;
}

// One mission record. The table is the authority on what a mission is: the
// stored row must still exist (matched by its index) and its current fields
// replace the stored copy, so a resumed mission shows what the table says.
std::optional<GameMissionData> ReadMission(
    const Json& json, const MissionData& table, const std::string& where, std::string& reason)
{
    if (!ExpectObject(json, where, reason))
        return std::nullopt;
    GameMissionData data;
    // Only the type is checked here; the upper limit depends on the table row, which is found
    // further down.
    if (!ReadInt(json, "success_count", data.success_count, where, reason))
        return std::nullopt;
    auto it = json.find("mission");
    // Unlike the plain fields, this key has no usable default, so leaving it out is an error.
    if (it == json.end()) {
        reason = where + " has no mission";
        return std::nullopt;
    }
    const std::string missionWhere = where + " mission";
    if (!ExpectObject(*it, missionWhere, reason))
        return std::nullopt;
    // A mission object without an index keeps this 0 and is looked up as mission 0.
    int index = 0;
    if (!ReadInt(*it, "index", index, missionWhere, reason))
        return std::nullopt;
    auto row = std::find_if(table.missions.begin(), table.missions.end(),
        [index](const TableMission& m) { return m.index == index; });
    if (row == table.missions.end()) {
        reason = where + ": mission " + std::to_string(index) + " is not in the mission table";
        return std::nullopt;
    }
    data.mission = *row;
    // The limit is the table's current line count, not the stored one: a saved count of 7 is
    // rejected once the row asks for only 5. Taking at least 0 as the limit keeps a count of 0
    // valid even if the row's line is negative.
    if (data.success_count < 0 || data.success_count > std::max(0, data.mission.line)) {
        reason = where + ": success_count " + std::to_string(data.success_count) + " is outside 0 ... "
            + std::to_string(data.mission.line);
        return std::nullopt;
    }
    return data;
}

} // namespace

// The writers below produce exactly what the JSON library's compact dump
// gives (keys in field order, no spaces), by appending to a reused buffer.
namespace {

void AppendInt(std::string& out, long long value)
{
    // The longest 64-bit value has 19 digits and a minus sign, 20 characters, so the conversion
    // cannot run out of room. It writes no terminator, which is why the append goes by the end
    // pointer.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

void AppendBool(std::string& out, bool value) { out += value ? "true" : "false"; }

// Appends without clearing, so the list writer can call it once per entry and the single-mission
// writer can use it after emptying the buffer.
void AppendMission(std::string& out, const GameMissionData& data)
{
    out += "{\"success_count\":";
    AppendInt(out, data.success_count);
    out += ",\"mission\":{\"index\":";
    AppendInt(out, data.mission.index);
    out += ",\"line\":";
    AppendInt(out, data.mission.line);
    out += ",\"type\":";
    AppendInt(out, static_cast<int>(data.mission.type));
    out += ",\"reward\":";
    AppendInt(out, data.mission.reward);
    out += "}}";
}

} // namespace

// Empty cells are written as well, because a cell's place in the arrays is its position and the
// decoder insists on full columns.
void SavedGameCodec::EncodeMapTiles(const DataManager::MapTileArray& tiles, std::string& out)
{
    out.clear();
    out += '[';
    for (std::size_t x = 0; x < tiles.size(); ++x) {
        // The separator goes before each entry except the first, which leaves no trailing comma to
        // remove.
        out += x ? ",[" : "[";
        for (std::size_t y = 0; y < tiles[x].size(); ++y) {
            const GameTileData& tile = tiles[x][y];
            out += y ? ",{\"isEnable\":" : "{\"isEnable\":";
            AppendBool(out, tile.isEnable);
            out += ",\"x\":";
            AppendInt(out, tile.x);
            out += ",\"y\":";
            AppendInt(out, tile.y);
            out += ",\"type\":";
            AppendInt(out, static_cast<int>(tile.type));
            out += '}';
        }
        out += ']';
    }
    out += ']';
}

// The slot number is not stored; it is the entry's place in the array. An empty slot is therefore
// written too, with the id it last held.
void SavedGameCodec::EncodeWaitBlocks(const DataManager::WaitBlockArray& blocks, std::string& out)
{
    out.clear();
    out += '[';
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        out += i ? ",{\"isEnable\":" : "{\"isEnable\":";
        AppendBool(out, blocks[i].isEnable);
        out += ",\"index\":";
        AppendInt(out, blocks[i].index);
        out += '}';
    }
    out += ']';
}

// An empty list gives a bare pair of brackets, which DecodeMissionList reads back as an empty list
// rather than as an error.
void SavedGameCodec::EncodeMissionList(const std::vector<GameMissionData>& missions, std::string& out)
{
    out.clear();
    out += '[';
    for (std::size_t i = 0; i < missions.size(); ++i) {
        if (i)
            out += ',';
        AppendMission(out, missions[i]);
    }
    out += ']';
}

void SavedGameCodec::EncodeMission(const GameMissionData& mission, std::string& out)
{
    out.clear();
    AppendMission(out, mission);
}

// The keys follow GameMissionTileData, so value and type come before x and y here, unlike in the
// board tiles.
void SavedGameCodec::EncodeMissionTiles(const DataManager::MissionTileArray& tiles, std::string& out)
{
    out.clear();
    out += '[';
    for (std::size_t x = 0; x < tiles.size(); ++x) {
        out += x ? ",[" : "[";
        for (std::size_t y = 0; y < tiles[x].size(); ++y) {
            const GameMissionTileData& tile = tiles[x][y];
            out += y ? ",{\"isEnable\":" : "{\"isEnable\":";
            AppendBool(out, tile.isEnable);
            out += ",\"value\":";
            AppendInt(out, tile.value);
            out += ",\"type\":";
            AppendInt(out, static_cast<int>(tile.type));
            out += ",\"x\":";
            AppendInt(out, tile.x);
            out += ",\"y\":";
            AppendInt(out, tile.y);
            out += '}';
        }
        out += ']';
    }
    out += ']';
}

std::string SavedGameCodec::EncodeMapTiles(const DataManager::MapTileArray& tiles)
{
    std::string out;
    EncodeMapTiles(tiles, out);
    return out;
}

std::string SavedGameCodec::EncodeWaitBlocks(const DataManager::WaitBlockArray& blocks)
{
    std::string out;
    EncodeWaitBlocks(blocks, out);
    return out;
}

std::string SavedGameCodec::EncodeMissionList(const std::vector<GameMissionData>& missions)
{
    std::string out;
    EncodeMissionList(missions, out);
    return out;
}

std::string SavedGameCodec::EncodeMission(const GameMissionData& mission)
{
    std::string out;
    EncodeMission(mission, out);
    return out;
}

std::string SavedGameCodec::EncodeMissionTiles(const DataManager::MissionTileArray& tiles)
{
    std::string out;
    EncodeMissionTiles(tiles, out);
    return out;
}

std::optional<DataManager::MapTileArray> SavedGameCodec::DecodeMapTiles(std::string_view text, std::string& reason)
{
    std::optional<Json> json = ParseText(text, reason);
    if (!json)
        return std::nullopt;
    // Value-initialised, so a key missing from a cell leaves that field at its record default.
    DataManager::MapTileArray tiles {};
    const bool ok = ReadGrid(*json, tiles, reason, [&](const Json& cell, int x, int y, GameTileData& out) {
        const std::string where = Cell(x, y);
        // The coordinates default to 0, so an enabled tile that omits x passes the position check
        // only in column 0, and one that omits y only in row 0. An empty cell may carry any
        // coordinates, but its types and tile kind are still checked.
        if (!ReadBool(cell, "isEnable", out.isEnable, where, reason) || !ReadInt(cell, "x", out.x, where, reason)
            || !ReadInt(cell, "y", out.y, where, reason)
            || !ReadEnum(cell, "type", out.type, TILE_TYPE::GRAY, "TILE_TYPE", where, reason))
            return false;
        // The rules read a cell by its place in the array and the board view
        // by its stored x and y; a tile that names another cell would put the
        // two out of step.
        if (out.isEnable && (out.x != x || out.y != y)) {
            reason = where + " holds a tile that says it is at (" + std::to_string(out.x) + ", "
                + std::to_string(out.y) + ")";
            return false;
        }
        return true;
    });
    if (!ok)
        return std::nullopt;
    return tiles;
}

// Answers nullopt only when the text cannot be parsed or does not hold exactly one entry per slot.
// Problems inside a slot go to `emptied` and leave `reason` untouched.
std::optional<DataManager::WaitBlockArray> SavedGameCodec::DecodeWaitBlocks(
    std::string_view text, const Block& catalogue, std::string& reason, std::vector<std::string>& emptied)
{
    std::optional<Json> json = ParseText(text, reason);
    if (!json)
        return std::nullopt;
    if (!ExpectArray(*json, SLOT_COUNT, "the slot list", reason))
        return std::nullopt;
    DataManager::WaitBlockArray blocks {};
    for (int i = 0; i < SLOT_COUNT; ++i) {
        const Json& slot = (*json)[static_cast<std::size_t>(i)];
        const std::string where = "slot " + std::to_string(i);
        // A reference into the result, so fields read before a failure are already stored there.
        // The reset at the end of the loop clears them; without it a slot could stay enabled with
        // a bad id.
        GameBlockData& out = blocks[i];
        std::string problem;
        // The chain stops at the first failure, so `problem` describes that one alone.
        if (ExpectObject(slot, where, problem) && ReadBool(slot, "isEnable", out.isEnable, where, problem)
            && ReadInt(slot, "index", out.index, where, problem)) {
            // An emptied slot keeps its last id, which nothing reads; only a
            // block that will be shown must exist.
            const bool known = std::any_of(catalogue.blocks.begin(), catalogue.blocks.end(),
                [&](const auto& block) { return block && block->index == out.index; });
            // A disabled slot passes with any id; an enabled one needs a catalogue entry.
            if (!out.isEnable || known)
                continue;
            problem = where + ": block " + std::to_string(out.index) + " is not in the block catalogue";
        }
        // One bad slot costs only its own block: the game deals a new one.
        out = GameBlockData {};
        emptied.push_back(std::move(problem));
    }
    return blocks;
}

// All or nothing, unlike the waiting slots: one bad mission discards the whole list. The stored
// order is kept.
std::optional<std::vector<GameMissionData>> SavedGameCodec::DecodeMissionList(
    std::string_view text, const MissionData& table, std::string& reason)
{
    std::optional<Json> json = ParseText(text, reason);
    if (!json)
        return std::nullopt;
    if (!json->is_array()) {
        reason = "the mission list is not an array";
        return std::nullopt;
    }
    std::vector<GameMissionData> missions;
    missions.reserve(json->size());
    for (std::size_t i = 0; i < json->size(); ++i) {
        std::optional<GameMissionData> mission
            = ReadMission((*json)[i], table, "mission " + std::to_string(i), reason);
        if (!mission)
            return std::nullopt;
        // The copy carries the table's fields, so the check below works on ids known to exist.
        missions.push_back(*mission);
    }
    // The list holds the missions still to be drawn in this cycle, so it can
    // name each row at most as often as the table holds it; more would make
    // the cycle repeat a mission.
    for (const GameMissionData& mission : missions) {
        // Counts are compared per id. If the table holds one row with id 4, listing it twice
        // fails; if two rows share that id, two entries pass and a third fails.
        const int index = mission.mission.index;
        const auto listed = std::count_if(missions.begin(), missions.end(),
            [index](const GameMissionData& m) { return m.mission.index == index; });
        const auto inTable = std::count_if(table.missions.begin(), table.missions.end(),
            [index](const TableMission& m) { return m.index == index; });
        if (listed > inTable) {
            reason = "mission " + std::to_string(index) + " is listed " + std::to_string(listed) + " times";
            return std::nullopt;
        }
    }
    return missions;
}

// Applies the same checks as a list entry gets, without the comparison of counts, since there is
// only one mission.
std::optional<GameMissionData> SavedGameCodec::DecodeMission(
    std::string_view text, const MissionData& table, std::string& reason)
{
    std::optional<Json> json = ParseText(text, reason);
    if (!json)
        return std::nullopt;
    return ReadMission(*json, table, "the selected mission", reason);
}

std::optional<DataManager::MissionTileArray> SavedGameCodec::DecodeMissionTiles(
    std::string_view text, std::string& reason)
{
    std::optional<Json> json = ParseText(text, reason);
    if (!json)
        return std::nullopt;
    DataManager::MissionTileArray tiles {};
    const bool ok = ReadGrid(*json, tiles, reason, [&](const Json& cell, int x, int y, GameMissionTileData& out) {
        const std::string where = Cell(x, y);
        // The value is checked only for being a 32-bit integer; the kind must lie between 0 and
        // MULTIPLE.
        if (!ReadBool(cell, "isEnable", out.isEnable, where, reason)
            || !ReadInt(cell, "value", out.value, where, reason)
            || !ReadEnum(cell, "type", out.type, MISSION_TYPE::MULTIPLE, "MISSION_TYPE", where, reason)
            || !ReadInt(cell, "x", out.x, where, reason) || !ReadInt(cell, "y", out.y, where, reason))
            return false;
        // Every mission cell is created knowing its own place and nothing
        // rewrites it.
        if (out.x != x || out.y != y) {
            // Disabled cells are held to this too, unlike in DecodeMapTiles.
            reason = where + " says it is at (" + std::to_string(out.x) + ", " + std::to_string(out.y) + ")";
            return false;
        }
        return true;
    });
    if (!ok)
        return std::nullopt;
    return tiles;
}
