/*
 * Turns the SQLite preference store of a data folder into a StoredGame by running the game's own
 * loader over a copy of its rows. Read puts the copy into a fresh Context, loads the tables, lets
 * DataManager fill its record, gathers state, board and slots from it and hands them to
 * CheckConsistency. A store that cannot be read gives an error and no game, while one that reads
 * but contradicts itself gives a game with entries in `problems`. Read replaces the shared
 * context, resource roots and log lines, so a caller must not count on their earlier contents.
 */
#include "crash/StoredGame.h"

#include "platform/base/Context.h"
#include "platform/base/Log.h"
#include "platform/base/MemoryPrefs.h"
#include "platform/base/Resources.h"
#include "record/DataManager.h"
#include "rules/MapManager.h"
#include "tables/DataNode.h"
#include "tables/TableLoader.h"
#include "tables/TableManager.h"

#include <sqlite3.h>

#include <memory>
#include <sstream>

namespace StoredGameReader {

namespace {

// The preference store's row kinds (SqlitePrefs).
enum Kind : int { KindInt = 0, KindFloat = 1, KindString = 2 };

// Returns true with nothing copied when the table does not exist. On false, `into` may already
// hold some rows, and the caller must drop it.
bool CopyRows(const std::string& path, MemoryPrefs& into, std::string& error)
{
    sqlite3* db = nullptr;
    // Read-write, as the game opens it: a killed process leaves its last
    // commits in the write-ahead log, which opening replays.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        error = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "no memory");
        // SQLite usually hands out a handle even when opening fails, and it must still be closed,
        // but only after its message has been read. Closing null does nothing.
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* query = nullptr;
    // A store the game could not write yet (its first start on a full or
    // read-only disk) has no table: it holds nothing, as a first start does.
    int found = SQLITE_ERROR;
    // SQLITE_ROW means the table is there and SQLITE_DONE that it is not. If the query itself
    // fails, `found` stays SQLITE_ERROR and the read below runs into the trouble and reports it,
    // so a damaged file is not taken for an empty store.
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1, &query, nullptr)
        == SQLITE_OK)
        found = sqlite3_step(query);
    sqlite3_finalize(query);
    query = nullptr;
    if (found == SQLITE_DONE) {
        sqlite3_close(db);
        return true;
    }
    bool ok = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &query, nullptr) == SQLITE_OK;
    while (ok) {
        const int step = sqlite3_step(query);
        if (step == SQLITE_DONE)
            break;
        // Any other result, such as a busy or corrupt database, fails the whole copy, so that half
        // a store is not judged as a full one.
        if (step != SQLITE_ROW) {
            ok = false;
            break;
        }
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        if (!key)
            continue;
        switch (sqlite3_column_int(query, 1)) {
        case KindInt:
            into.SetInt(key, sqlite3_column_int(query, 2));
            break;
        case KindFloat:
            into.SetFloat(key, static_cast<float>(sqlite3_column_double(query, 2)));
            break;
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query, 2));
            // The byte count is asked for after the text, as SQLite then gives the length of that
            // UTF-8 form; passing it keeps zero bytes inside a value. The pointer holds only until
            // the next step, so the string is built at once.
            into.SetString(key, text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(query, 2))) : "");
            break;
        }
        }
    }
    if (!ok)
        error = std::string("cannot read the preferences of ") + path + ": " + sqlite3_errmsg(db);
    sqlite3_finalize(query);
    sqlite3_close(db);
    return ok;
}

std::string Cell(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

} // namespace

// The names are indexed by the enum's value and must keep the order of GAME_STATE. A number
// outside the table, as a damaged store could hold, gives "?".
const char* StateName(GAME_STATE state)
{
    static constexpr std::array<const char*, 12> names { "NONE", "TUTORIAL", "NEW_GAME", "LOAD_GAME_FIRST",
        "LOAD_GAME_SECOND", "RELAY_GAME", "PLAY_GAME_FIRST", "PLAY_GAME_SECOND", "END_GAME_FIRST", "END_GAME_SECOND",
        "CHECK_RELAY", "RESULT" };
    const int i = static_cast<int>(state);
    return i >= 0 && i < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(i)] : "?";
}

// Returns "ok" for a sound database and otherwise the first line of SQLite's findings. The
// starting text stays if the file cannot be opened or the check cannot run, so callers compare
// with "ok" alone.
std::string IntegrityCheck(const std::string& databasePath)
{
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    // Without the create flag a missing file is an error instead of a new, empty database that
    // would pass.
    if (sqlite3_open_v2(databasePath.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &query, nullptr) == SQLITE_OK
            && sqlite3_step(query) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return result;
}

// Adds to `problems` and leaves earlier entries alone. The tables must be loaded, as the board's
// size and the block shapes come from them.
void CheckConsistency(StoredGame& game)
{
    // The board is rebuilt in a map of its own so that the game's rules for full lines and fitting
    // blocks give the answers.
    MapManager map;
    map.Init(TableManager::Instance().map_max_X, TableManager::Instance().map_max_Y);
    for (int x = 0; x < map.maxX; ++x)
        for (int y = 0; y < map.maxY; ++y)
            if ((game.board >> (x * MapManager::MAX_SIDE + y)) & 1u)
                map.TileAddMap(x, y);
    // Every save comes after the turn's full lines have gone.
    for (int x = 0; x < map.maxX; ++x)
        if (map.IsLineFull(LINE_DIRECTION::VERTICAL, x))
            game.problems.push_back("column " + std::to_string(x) + " is full on the saved board");
    for (int y = 0; y < map.maxY; ++y)
        if (map.IsLineFull(LINE_DIRECTION::HORIZONTAL, y))
            game.problems.push_back("row " + std::to_string(y) + " is full on the saved board");
    if (!game.InPlay())
        return;
    // A turn refills every empty slot before it is saved, and a board on
    // which nothing fits ends the game before the save.
    const auto& blocks = TableManager::Instance().block.blocks;
    bool anyFits = false;
    for (std::size_t s = 0; s < game.slots.size(); ++s) {
        const int id = game.slots[s];
        // Ids count from 1 and 0 is an empty slot, hence the id - 1 below. A slot refused here
        // adds nothing to anyFits, so three empty slots in play give four problems: one each, and
        // one because no block fits.
        if (id < 1 || id > static_cast<int>(blocks.size())) {
            game.problems.push_back("slot " + std::to_string(s) + " is empty in " + StateName(game.state));
            continue;
        }
        anyFits = anyFits || map.IsSetAnyBlock(blocks[static_cast<std::size_t>(id - 1)]->tile);
    }
    if (!anyFits)
        game.problems.push_back(std::string("no waiting block fits the board in ") + StateName(game.state));
}

std::optional<StoredGame> Read(const std::string& databasePath, const std::vector<std::string>& assetRoots, std::string& error)
{
    // The loader works on this copy, so preferences it writes stay in memory and do not reach the
    // store the next run resumes from.
    auto prefs = std::make_unique<MemoryPrefs>();
    if (!CopyRows(databasePath, *prefs, error))
        return std::nullopt;
    // The reset comes before SetPrefs so that the copy belongs to the new context, and the record
    // of the previous trial does not carry over into this one.
    Context::Reset();
    Context::Current().SetPrefs(std::move(prefs));
    Resources::SetRoots(assetRoots);
    DataNode::Init(TableManager::Instance());
    // Cleared before the tables and the record load, so the errors gathered below come from this
    // read alone.
    Log::ClearLines();
    if (!TableLoader::LoadLocalData()) {
        error = "the shipped tables did not load from the asset folders";
        return std::nullopt;
    }

    DataManager& record = DataManager::Instance();
    record.Init();
    StoredGame game;
    for (const Log::Line& line : Log::Lines())
        if (line.level == Log::Level::Error)
            game.problems.push_back("the game's loader: " + line.text);
    game.state = record.m_game_state;
    game.putCount = record.m_put_count;
    game.score = record.m_score;
    game.bestScore = record.m_score_best;
    game.gold = record.m_gold;
    // Packs the board with the same x * MAX_SIDE + y that CheckConsistency unpacks; the two must
    // change together. The shifted one is 64 bits wide because bits from 32 up would overflow an
    // int.
    for (int x = 0; x < DataManager::MAP_MAX; ++x) {
        for (int y = 0; y < DataManager::MAP_MAX; ++y) {
            const bool tile = record.m_array_map_tile_data[x][y].isEnable;
            if (tile)
                game.board |= std::uint64_t { 1 } << (x * MapManager::MAX_SIDE + y);
            if (record.m_array_mission_tile_data[x][y].isEnable) {
                ++game.missionTokens;
                if (!tile)
                    game.problems.push_back("a mission token lies on the empty cell " + Cell(x, y));
            }
        }
    }
    for (std::size_t s = 0; s < game.slots.size(); ++s) {
        const GameBlockData& slot = record.m_array_wait_block_data[s];
        // A disabled slot becomes 0 whatever index it still carries, which is what
        // CheckConsistency takes as empty.
        game.slots[s] = slot.isEnable ? slot.index : 0;
    }
    // Comes last, since it reads the state, board and slots filled in above.
    CheckConsistency(game);
    return game;
}

} // namespace StoredGameReader

// std::hex stays in force on the stream, so the board is written last; a number put after it would
// come out in hexadecimal too.
std::string StoredGame::Describe() const
{
    std::ostringstream out;
    out << StoredGameReader::StateName(state) << ", turn " << putCount << ", score " << score << ", gold " << gold
        << ", board 0x" << std::hex << board;
    return out.str();
}
