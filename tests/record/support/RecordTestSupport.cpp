/*
 * Feeds arbitrary bytes to the record as stored data and reports the first broken rule as text,
 * where "" means none was found. RunStoredDataInput drives the work: it cuts the input into
 * chunks, writes the integer rows through WriteIntRows and the texts through Prefs, and then calls
 * Init. GameInProgressProblem checks the loaded game, and after a save and Restart a copy taken
 * beforehand is compared with what came back. The steps share Context, TableManager and Log, so
 * the store and tables must be in place before Init, and errors are counted as a difference.
 */
#include "record/support/RecordTestSupport.h"

#include "platform/base/Context.h"
#include "platform/base/Log.h"
#include "platform/base/MemoryPrefs.h"
#include "platform/base/Prefs.h"
#include "platform/storage/SqlitePrefs.h"
#include "tables/TableManager.h"

#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace RecordTestSupport {

void LoadTestTables()
{
    TableManager& tables = TableManager::Instance();
    // Clearing first keeps the list at five blocks when this runs again in the same process; the
    // mission list below is assigned whole and needs no such step.
    tables.block.blocks.clear();
    for (int id = 1; id <= 5; ++id) {
        auto block = std::make_shared<TableBlock>();
        block->index = id;
        block->tile = { TableTile(0, 0) };
        tables.block.blocks.push_back(block);
    }
    tables.mission.missions = {
        TableMission { 1, 3, MISSION_TYPE::GOLD, 10 },
        TableMission { 2, 4, MISSION_TYPE::SCORE, 1000 },
        TableMission { 3, 5, MISSION_TYPE::MULTIPLE, 2 },
        TableMission { 4, 2, MISSION_TYPE::GOLD, 5 },
    };
}

DataManager& Restart()
{
    // Forgetting the instance makes the next Instance() call build a new one, while the store in
    // Context stays. Do not use a DataManager reference obtained before this call afterwards.
    Context::Current().Forget<DataManager>();
    DataManager& data = DataManager::Instance();
    data.Init();
    return data;
}

namespace {

std::size_t ErrorCount()
{
    // Held in a local so that begin and end belong to one list.
    const auto lines = Log::Lines();
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [](const Log::Line& line) { return line.level == Log::Level::Error; }));
}

std::string Where(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

std::string MissionProblem(const GameMissionData& mission, const char* what)
{
    const auto& rows = TableManager::Instance().mission.missions;
    // All four fields must match within the same row, so a stored mission 1 with reward 99 is
    // refused although its index exists.
    const bool inTable = std::any_of(rows.begin(), rows.end(), [&](const TableMission& row) {
        return row.index == mission.mission.index && row.line == mission.mission.line
            && row.type == mission.mission.type && row.reward == mission.mission.reward;
    });
    if (!inTable)
        return std::string(what) + " mission " + std::to_string(mission.mission.index) + " is not a table row";
    // A count equal to the line number is a finished mission and passes: mission 1 accepts 0 to 3
    // and refuses 4.
    if (mission.success_count < 0 || mission.success_count > mission.mission.line)
        return std::string(what) + " mission count " + std::to_string(mission.success_count) + " out of range";
    return "";
}

} // namespace

std::string GameInProgressProblem(const DataManager& data)
{
    // These enumerators serve as the upper bounds of their enums. A kind added after them is
    // reported as a problem until the bounds move too.
    const int tileKinds = static_cast<int>(TILE_TYPE::GRAY);
    const int missionKinds = static_cast<int>(MISSION_TYPE::MULTIPLE);
    for (int x = 0; x < DataManager::MAP_MAX; ++x) {
        for (int y = 0; y < DataManager::MAP_MAX; ++y) {
            const GameTileData& tile = data.m_array_map_tile_data[x][y];
            const GameMissionTileData& token = data.m_array_mission_tile_data[x][y];
            // The kind is checked on disabled cells as well, whereas the cell's own coordinates
            // matter only once it is enabled.
            if (static_cast<int>(tile.type) < 0 || static_cast<int>(tile.type) > tileKinds)
                return "board cell " + Where(x, y) + " has tile kind " + std::to_string(static_cast<int>(tile.type));
            if (tile.isEnable && (tile.x != x || tile.y != y))
                return "board cell " + Where(x, y) + " names " + Where(tile.x, tile.y);
            // Unlike board cells, mission cells must name their place even when disabled.
            if (token.x != x || token.y != y)
                return "mission cell " + Where(x, y) + " names " + Where(token.x, token.y);
            if (static_cast<int>(token.type) < 0 || static_cast<int>(token.type) > missionKinds)
                return "mission cell " + Where(x, y) + " has kind " + std::to_string(static_cast<int>(token.type));
            if (token.isEnable && !tile.isEnable)
                return "mission tile on the empty cell " + Where(x, y);
        }
    }
    const auto& blocks = TableManager::Instance().block.blocks;
    for (int s = 0; s < SLOT_COUNT; ++s) {
        const GameBlockData& slot = data.m_array_wait_block_data[s];
        // A disabled slot may carry any index; the lookup result counts only for an enabled one.
        const bool known = std::any_of(
            blocks.begin(), blocks.end(), [&](const auto& block) { return block->index == slot.index; });
        if (slot.isEnable && !known)
            return "slot " + std::to_string(s) + " holds unknown block " + std::to_string(slot.index);
    }
    for (const GameMissionData& mission : data.m_list_missions)
        if (std::string problem = MissionProblem(mission, "listed"); !problem.empty())
            return problem;
    // With an empty mission table no selected mission could match a row, so the check is skipped.
    // Listed missions are still checked and would be reported.
    if (!TableManager::Instance().mission.missions.empty())
        if (std::string problem = MissionProblem(data.m_selected_mission, "selected"); !problem.empty())
            return problem;
    return "";
}

GameInProgress GameInProgress::Of(const DataManager& data)
{
    // The values are matched to the struct's members by position, so this order must follow the
    // declaration in the header.
    return GameInProgress { data.m_array_map_tile_data, data.m_array_wait_block_data, data.m_list_missions,
        data.m_selected_mission, data.m_array_mission_tile_data };
}

std::string GameInProgressDifference(const GameInProgress& a, const GameInProgress& b)
{
    // Each name brings its own trailing space, so a changed board and changed slots give "board
    // slots ".
    std::string out;
    if (a.board != b.board)
        out += "board ";
    if (a.slots != b.slots)
        out += "slots ";
    if (a.missions != b.missions)
        out += "mission list ";
    if (!(a.selected == b.selected))
        out += "selected mission ";
    if (a.missionTiles != b.missionTiles)
        out += "mission tiles ";
    return out;
}

namespace {

// The integer keys the record reads, in the order the input fills them.
const char* const kIntKeys[] = {
    DataManager::KEY_GET_GAME_STATE,
    DataManager::KEY_GOLD,
    DataManager::KEY_COMBO_CURRENT,
    DataManager::KEY_PUT_COUNT,
    DataManager::KEY_GET_LANGUAGE,
    DataManager::KEY_BGM_ONOFF,
    DataManager::KEY_EFM_ONOFF,
    DataManager::KEY_TILE_SET,
    DataManager::KEY_VIBRATION_ONOFF,
};
// Keeps the list and the header's count in step. Add a new key at the end: placed earlier, it
// would shift which chunk of an existing input reaches which key.
static_assert(std::size(kIntKeys) == kStoredIntKeys);

// A store file holding `rows` (key, raw value) under the int kind, each
// value bound as its first byte says: 'i' an integer, 'f' a real, 'n' NULL,
// 'b' a blob; anything else is the whole chunk as text.
std::string WriteIntRows(const std::vector<std::pair<const char*, std::string_view>>& rows)
{
    // Worked out once per process. The process id keeps fuzzers running side by side off each
    // other's file, and /dev/shm, where present, keeps the constant rewriting in memory.
    static const std::string path = [] {
        const std::filesystem::path shm("/dev/shm");
        const std::filesystem::path folder = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        return (folder / ("bp-stored-data-" + std::to_string(getpid()) + ".sqlite")).string();
    }();
    // SQLite's side files go too, since a leftover log must not meet a new database. CREATE TABLE
    // below has no IF NOT EXISTS and relies on the file being gone.
    for (const char* suffix : { "", "-wal", "-shm" })
        std::filesystem::remove(path + suffix);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // The value column has no declared type, so SQLite keeps each value in the type it was bound
    // with; an INTEGER column would turn the text "12" into a number.
    sqlite3_exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)", nullptr,
        nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES(?1, 0, ?2)", -1, &insert, nullptr);
    for (const auto& [key, chunk] : rows) {
        sqlite3_bind_text(insert, 1, key, -1, SQLITE_STATIC);
        // The copy supplies the terminating zero that strtoll and strtod need and a string_view
        // lacks. "i42" binds 42, "i" alone binds 0, and too many digits bind the nearest 64-bit
        // limit.
        const std::string rest(chunk.empty() ? std::string_view() : chunk.substr(1));
        // An empty chunk has no first byte to read; it takes the default branch and is stored as
        // empty text.
        switch (chunk.empty() ? '\0' : chunk[0]) {
        case 'i':
            sqlite3_bind_int64(insert, 2, std::strtoll(rest.c_str(), nullptr, 10));
            break;
        case 'f':
            sqlite3_bind_double(insert, 2, std::strtod(rest.c_str(), nullptr));
            break;
        case 'n':
            sqlite3_bind_null(insert, 2);
            break;
        case 'b':
            // SQLITE_TRANSIENT makes SQLite copy the bytes, because the binding outlasts rest,
            // which ends with this pass of the loop.
            sqlite3_bind_blob(insert, 2, rest.data(), static_cast<int>(rest.size()), SQLITE_TRANSIENT);
            break;
        default:
            sqlite3_bind_text(insert, 2, chunk.data(), static_cast<int>(chunk.size()), SQLITE_TRANSIENT);
            break;
        }
        sqlite3_step(insert);
        // A stepped statement must be reset before it can be bound again for the next row.
        sqlite3_reset(insert);
    }
    // The statement goes first, as sqlite3_close refuses a connection that still has one open.
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return path;
}

} // namespace

std::string RunStoredDataInput(const std::uint8_t* data, std::size_t size)
{
    // The order is part of the input format: the first chunk goes to the first key, and so on,
    // before the integer keys get theirs.
    static const char* const keys[] = {
        DataManager::KEY_MAP_TILE_DATA,
        DataManager::KEY_BLOCK_DATA,
        DataManager::KEY_MISSONS_DATA,
        DataManager::KEY_MISSON_SELECTED,
        DataManager::KEY_MISSON_TILE_DATA,
        DataManager::KEY_SCORE_CURRENT,
        DataManager::KEY_SCORE_BEST,
    };
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    auto next = [&rest] {
        // Without a further zero byte the chunk is all that remains. The bytes a, 0, 0, b give
        // "a", "" and "b"; a zero at the very end adds no empty chunk.
        const std::size_t end = rest.find('\0');
        const std::string_view chunk = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        return chunk;
    };
    std::vector<std::string_view> texts;
    // A short input leaves the remaining keys unset, which differs from storing an empty text
    // under them.
    for (std::size_t i = 0; i < std::size(keys) && !rest.empty(); ++i)
        texts.push_back(next());
    std::vector<std::pair<const char*, std::string_view>> ints;
    for (const char* key : kIntKeys) {
        if (rest.empty())
            break;
        ints.emplace_back(key, next());
    }

    // Must come before WriteIntRows, which deletes and rebuilds the same path that the previous
    // run's store was using.
    Context::Reset();
    Log::ClearLines();
    // The integers reach the record through the real store, which is where
    // a value of the wrong kind or size is met.
    if (!ints.empty())
        Context::Current().SetPrefs(std::make_unique<SqlitePrefs>(WriteIntRows(ints)));
    LoadTestTables();
    Prefs& prefs = Prefs::Store();
    for (std::size_t i = 0; i < texts.size(); ++i)
        prefs.SetString(keys[i], std::string(texts[i]));

    DataManager& first = DataManager::Instance();
    first.Init();
    if (std::string problem = GameInProgressProblem(first); !problem.empty())
        return "after loading: " + problem;
    // The two score texts are independent input, so a best below the current score can be stored;
    // Init has to reconcile them.
    if (first.m_score_best < first.m_score)
        return "best score below the score";
    if (first.m_score < 0 || first.m_ui_score < 0)
        return "a negative score: " + std::to_string(first.m_score);
    if (first.m_gold < 0 || first.m_ui_gold < 0 || first.m_combo < 0 || first.m_put_count < 0)
        return "a negative counter: gold " + std::to_string(first.m_gold) + ", combo " + std::to_string(first.m_combo)
            + ", placements " + std::to_string(first.m_put_count);
    if (first.m_game_state < GAME_STATE::NONE || first.m_game_state > GAME_STATE::RESULT)
        return "game state " + std::to_string(static_cast<int>(first.m_game_state));
    if (first.m_tile_set != DataManager::TILE_SET_CLASSIC && first.m_tile_set != DataManager::TILE_SET_HIGH_CONTRAST)
        return "tile set " + std::to_string(first.m_tile_set);

    // Once the game is saved (as a pause would), a second start must find
    // the same game and nothing to complain about: repaired scores were
    // written back and the saved strings are what the decoder accepts.
    first.SaveDatas();
    // Copied by value before Restart, which forgets the object that first refers to.
    const GameInProgress loaded = GameInProgress::Of(first);
    // The first load may rightly have logged errors about the input, so only those added by the
    // second start count.
    const std::size_t errorsBefore = ErrorCount();
    DataManager& second = Restart();
    if (ErrorCount() != errorsBefore)
        return "the repaired data was reported again: " + Log::Lines().back().text;
    if (std::string difference = GameInProgressDifference(loaded, GameInProgress::Of(second)); !difference.empty())
        return "a restart changed the " + difference;
    return "";
}

} // namespace RecordTestSupport
