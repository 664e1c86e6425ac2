#pragma once

#include <sqlite3.h>

#include <fstream>
#include <string>

// Damage of the kind a store meets on a failing disk, made on purpose.
namespace DamagedStore {

// Overwrites the page of the preference store's key index: every row still
// reads (a table scan never touches the index), but writes meet the damage
// and SQLite's quick check finds it. False when the file has no such index.
inline bool WreckKeyIndex(const std::string& file)
{
    sqlite3* db = nullptr;
    int page = 0, pageSize = 0;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, "unix") == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index' AND tbl_name = 'prefs'", -1,
                &st, nullptr)
                == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            page = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        if (sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            pageSize = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    if (page < 2 || pageSize <= 0)
        return false;
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(static_cast<std::streamoff>(page - 1) * pageSize);
    f << std::string(static_cast<std::size_t>(pageSize), '\xa5');
    return static_cast<bool>(f);
}

} // namespace DamagedStore
