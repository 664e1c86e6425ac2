#include "platform/storage/SqlitePrefs.h"

#include "platform/base/Log.h"
#include "platform/base/Posix.h"

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

enum Kind : int { KindInt = 0, KindFloat = 1, KindString = 2 };

bool IsUnreadable(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A file name as an SQLite URI path: the characters that would end the
// path or start an escape are escaped.
std::string UriOf(const std::string& path, const char* query)
{
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?" + query;
}

// Where an unreadable store is kept: beside it, named with the local time
// ("prefs-unreadable-20261224-221503.sqlite"), never over an earlier copy.
std::string AsideName(const std::string& path, const char* why)
{
    const fs::path original(path);
    const std::time_t now = std::time(nullptr);
    const std::tm local = Posix::LocalTime(now).value_or(std::tm {});
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string stem = original.stem().string() + "-" + why + "-" + stamp;
    const std::string extension = original.extension().string();
    for (int n = 1;; ++n) {
        const std::string name = stem + (n > 1 ? "-" + std::to_string(n) : "") + extension;
        const fs::path candidate = original.parent_path() / name;
        std::error_code ec;
        if (!fs::exists(candidate, ec) && !fs::exists(candidate.string() + "-wal", ec))
            return candidate.string();
    }
}

const char* Why(StorageProblem problem)
{
    switch (problem) {
    case StorageProblem::ReadOnly:
        return "the data folder is read-only";
    case StorageProblem::Full:
        return "the disk is full";
    case StorageProblem::NotAFile:
        return "something that is not a file stands where the store belongs";
    case StorageProblem::BrowserRefused:
        return "the browser keeps no data for the page";
    case StorageProblem::BrowserFull:
        return "the browser's storage is full";
    case StorageProblem::Failed:
    case StorageProblem::None:
        break;
    }
    return "it cannot be written";
}

} // namespace

SqlitePrefs::SqlitePrefs(const std::string& path, Opening opening)
    : m_path(path)
{
    BeginOpening();
    if (opening == Opening::AtOnce)
        FinishOpening();
}

SqlitePrefs::~SqlitePrefs()
{
    if (m_opening) {
        // Opened only in part: nothing was read or changed.
        Disconnect();
        return;
    }
    // Commits still held here belong to a turn the quit cut off: they
    // stay out, and the store keeps the last whole turn.
    Save();
    Disconnect();
}

// ---- opening ----------------------------------------------------------------

// The first read of the file (SQLite reads its schema then) is most of the
// opening's time on a slow processor: it is the first part.
void SqlitePrefs::BeginOpening()
{
    m_opening = true;
    m_openedSoFar = Connect(Access::ReadWrite);
    if (m_openedSoFar == SQLITE_OK)
        m_openedSoFar = ReadSchema();
}

void SqlitePrefs::FinishOpening()
{
    if (!m_opening)
        return;
    m_opening = false;
    Open();
}

void SqlitePrefs::Open()
{
    int rc = m_openedSoFar;
    if (rc == SQLITE_OK)
        rc = PrepareForWriting();
    if (rc == SQLITE_OK)
        rc = LoadAll();
    if (rc == SQLITE_OK) {
        // Every row read, but the file may still be damaged where writes
        // go (an index page): that shows here, before the first write does.
        if (const std::string damage = QuickCheck(); !damage.empty()) {
            Repair(damage);
            return;
        }
        KeepJournalOnClose(false);
        return;
    }
    if (IsUnreadable(rc)) {
        StartAfresh(rc);
        return;
    }

    // The store cannot be written; what it holds is read all the same, so
    // the player keeps the record and the game in progress.
    GiveUpWriting(rc);
    rc = Connect(Access::ReadOnly);
    if (rc == SQLITE_OK)
        rc = LoadAll();
    if (rc != SQLITE_OK && !IsUnreadable(rc)) {
        // A store in WAL mode is read through its -shm index, which a
        // read-only folder cannot hold; as nothing else writes the file,
        // it can be read as unchanging instead.
        Disconnect();
        rc = Connect(Access::Immutable);
        if (rc == SQLITE_OK)
            rc = LoadAll();
    }
    if (IsUnreadable(rc)) {
        StartAfresh(rc);
        return;
    }
    std::error_code ec;
    if (rc != SQLITE_OK && !fs::exists(m_path, ec)) {
        Log::Info("Preferences: no store at " + m_path + " yet; starting from defaults");
        Disconnect();
        m_values.clear();
    } else if (rc != SQLITE_OK) {
        Log::Error("Preferences: " + m_path + " cannot be read either (" + (m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc))
            + "); starting from defaults");
        Disconnect();
        m_values.clear();
    } else {
        Log::Info("Preferences: " + m_path + " opened read-only (" + std::to_string(m_values.size()) + " values)");
    }
}

int SqlitePrefs::Connect(Access access)
{
    Disconnect();
    int rc = SQLITE_OK;
    switch (access) {
    case Access::ReadWrite:
        rc = sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        break;
    case Access::ReadOnly:
        rc = sqlite3_open_v2(UriOf(m_path, "mode=ro").c_str(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        break;
    case Access::Immutable:
        rc = sqlite3_open_v2(UriOf(m_path, "immutable=1").c_str(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
            nullptr);
        break;
    }
    if (rc != SQLITE_OK)
        return rc; // the handle stays for its message; Disconnect closes it
    sqlite3_busy_timeout(m_db, 2000);
    // Until the file has proved readable, closing must not delete the -wal
    // beside it (SQLite opens one it finds, and removes it when the last
    // connection closes): if the store is moved aside, its journal goes
    // with it.
    KeepJournalOnClose(true);
    return SQLITE_OK;
}

int SqlitePrefs::ReadSchema()
{
    // SQLite opens a file it may not write read-only without a word.
    if (sqlite3_db_readonly(m_db, "main") == 1)
        return SQLITE_READONLY;
    // A file that is no database shows it on the first read, before the
    // journal mode is touched: switching it would have SQLite delete the
    // -wal file beside it, which belongs to the copy kept aside.
    return sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
}

int SqlitePrefs::PrepareForWriting()
{
    if (const int rc = ReadSchema(); rc != SQLITE_OK)
        return rc;
    // WAL with NORMAL sync survives a killed process; only a power cut
    // could lose the last frame, never corrupt the file.
    for (const char* sql : { "PRAGMA journal_mode=WAL;", "PRAGMA synchronous=NORMAL;",
             "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)" }) {
        if (const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK)
            return rc;
    }
    int rc = sqlite3_prepare_v2(m_db,
        "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO UPDATE SET kind = ?2, value = ?3",
        -1, &m_upsert, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(m_db, "DELETE FROM prefs WHERE key = ?1", -1, &m_delete, nullptr);
    m_writable = rc == SQLITE_OK;
    return rc;
}

int SqlitePrefs::LoadAll()
{
    m_values.clear();
    m_pending = 0;
    sqlite3_stmt* query = nullptr;
    // A store that was never written (a new file in a read-only folder)
    // has no table yet and holds nothing.
    int rc = sqlite3_prepare_v2(m_db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1,
        &query, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    rc = sqlite3_step(query);
    sqlite3_finalize(query);
    if (rc == SQLITE_DONE)
        return SQLITE_OK;
    if (rc != SQLITE_ROW)
        return rc;

    rc = sqlite3_prepare_v2(m_db, "SELECT key, kind, value FROM prefs", -1, &query, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    while ((rc = sqlite3_step(query)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        if (!key)
            continue;
        const int type = sqlite3_column_type(query, 2);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query, 2));
        const std::string asText = text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(query, 2))) : "";
        Value value;
        switch (sqlite3_column_int(query, 1)) {
        case KindInt: {
            // Only a whole number within 32 bits is an int; anything else
            // would otherwise be cut down to one silently (4294968896 to
            // 1600, 12.75 to 12, 'lots' to 0).
            const sqlite3_int64 number = sqlite3_column_int64(query, 2);
            if (type == SQLITE_INTEGER && number >= INT_MIN && number <= INT_MAX)
                value = static_cast<int>(number);
            else if (type == SQLITE_TEXT)
                value = Unusable { "'" + asText + "'" };
            else if (type == SQLITE_NULL)
                value = Unusable { "NULL" };
            else if (type == SQLITE_BLOB)
                value = Unusable { "a blob of " + std::to_string(sqlite3_column_bytes(query, 2)) + " bytes" };
            else
                value = Unusable { asText };
            break;
        }
        case KindFloat:
            if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
                value = static_cast<float>(sqlite3_column_double(query, 2));
            else
                value = Unusable { type == SQLITE_NULL ? "NULL" : "'" + asText + "'" };
            break;
        default:
            value = asText;
            break;
        }
        m_values[key] = Entry { std::move(value) };
    }
    sqlite3_finalize(query);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void SqlitePrefs::KeepJournalOnClose(bool keep)
{
    int flag = keep ? 1 : 0;
    sqlite3_file_control(m_db, "main", SQLITE_FCNTL_PERSIST_WAL, &flag);
}

void SqlitePrefs::Disconnect()
{
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_delete);
    m_upsert = m_delete = nullptr;
    if (m_db)
        sqlite3_close(m_db);
    m_db = nullptr;
    m_writable = false;
}

void SqlitePrefs::StartAfresh(int readError)
{
    const std::string reason = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(readError);
    Disconnect();
    m_values.clear();
    m_pending = 0;
    m_foundUnreadable = true;

    std::error_code ec;
    if (!MoveAside(ec, "unreadable")) {
        Log::Error("Preferences: " + m_path + " cannot be read (" + reason + ") and cannot be moved aside ("
            + ec.message() + "); starting from defaults in memory");
        NoteProblem(Classify(SQLITE_CANTOPEN, ec.value()), ec.message());
        return;
    }
    Log::Error("Preferences: " + m_path + " cannot be read (" + reason + "); it was moved to " + m_unreadableCopy
        + " and a fresh store started");

    TryReconnect();
}

std::string SqlitePrefs::QuickCheck()
{
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &check, nullptr);
    std::string answer;
    while (rc == SQLITE_OK && sqlite3_step(check) == SQLITE_ROW) {
        const auto* line = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        if (!line || std::string_view(line) == "ok")
            continue;
        // One log line: SQLite's report runs over several.
        std::string one(line);
        for (char& c : one)
            if (c == '\n')
                c = ' ';
        answer += (answer.empty() ? "" : "; ") + one;
        if (answer.size() > 200)
            break;
    }
    const int stepped = sqlite3_finalize(check);
    if (rc == SQLITE_OK && answer.empty() && IsUnreadable(stepped))
        answer = sqlite3_errstr(stepped);
    else if (rc != SQLITE_OK && IsUnreadable(rc))
        answer = sqlite3_errmsg(m_db);
    return answer;
}

bool SqlitePrefs::Repair(const std::string& damage)
{
    // Every row that still reads is in memory: they go into a fresh store,
    // in one transaction, and the damaged file is kept beside it.
    Disconnect();
    std::error_code ec;
    if (!MoveAside(ec, "damaged")) {
        Log::Error("Preferences: " + m_path + " is damaged (" + damage + ") and cannot be moved aside (" + ec.message()
            + "); play goes on from what it held");
        NoteProblem(Classify(SQLITE_CANTOPEN, ec.value()), ec.message());
        return false;
    }
    m_damagedCopy = m_unreadableCopy;
    m_unreadableCopy.clear();
    m_repaired = true;
    // Everything read is written again; a row that could not be given back
    // as its kind was never usable and is left behind in the damaged copy.
    m_pending = 0;
    for (auto it = m_values.begin(); it != m_values.end();) {
        if (std::holds_alternative<Unusable>(it->second.value)) {
            it = m_values.erase(it);
            continue;
        }
        it->second.dirty = true;
        ++m_pending;
        ++it;
    }
    const std::size_t rows = m_pending;
    if (!TryReconnect() || !WritePending()) {
        Log::Error("Preferences: " + m_path + " was damaged (" + damage + "); it was moved to " + m_damagedCopy
            + ", but the fresh store cannot be written yet; the " + std::to_string(rows) + " rows wait in memory");
        return false;
    }
    Log::Error("Preferences: " + m_path + " was damaged (" + damage + "); its " + std::to_string(rows)
        + " readable rows were copied into a fresh store, and the damaged file was moved to " + m_damagedCopy);
    return true;
}

bool SqlitePrefs::MoveAside(std::error_code& ec, const char* why)
{
    // The file is kept, under a new name beside it, with its journal
    // companions: someone may yet recover it. A WAL file left behind under
    // the old name would be replayed into the fresh store.
    const std::string copy = AsideName(m_path, why);
    fs::rename(m_path, copy, ec);
    for (const char* companion : { "-wal", "-shm", "-journal" }) {
        if (ec)
            return false;
        const std::string from = m_path + companion;
        if (fs::exists(from, ec))
            fs::rename(from, copy + companion, ec);
    }
    if (ec)
        return false;
    m_unreadableCopy = copy;
    return true;
}

// ---- writing ----------------------------------------------------------------

StorageProblem SqlitePrefs::Classify(int rc, int systemErrno) const
{
    // A folder (or anything else) under the store's name is no store, and
    // no amount of waiting makes it one.
    if (std::error_code ec; fs::exists(m_path, ec) && !fs::is_regular_file(m_path, ec))
        return StorageProblem::NotAFile;
    switch (rc & 0xff) {
    case SQLITE_READONLY:
        return StorageProblem::ReadOnly;
    case SQLITE_FULL:
        return StorageProblem::Full;
    default:
        break;
    }
    if (systemErrno == EROFS || systemErrno == EACCES || systemErrno == EPERM)
        return StorageProblem::ReadOnly;
    if (systemErrno == ENOSPC || systemErrno == EDQUOT)
        return StorageProblem::Full;
    // SQLite's own error often comes from a companion file (the -shm it
    // could not create); the folder itself says whether it takes writes.
    const fs::path folder = fs::path(m_path).parent_path();
    if (Posix::FolderRefusesWrites(folder.string()))
        return StorageProblem::ReadOnly;
    return StorageProblem::Failed;
}

void SqlitePrefs::NoteProblem(StorageProblem problem, const std::string& detail)
{
    ++m_failedAttempts;
    // One line for each new kind of trouble, not one per attempt.
    if (problem != m_problem)
        Log::Error("Preferences: cannot save to " + m_path + ": " + Why(problem) + " (" + detail
            + "); play goes on and the changes are saved at the next save point that can");
    m_problem = problem;
}

bool SqlitePrefs::TryReconnect()
{
    int rc = Connect(Access::ReadWrite);
    if (rc == SQLITE_OK)
        rc = PrepareForWriting();
    if (IsUnreadable(rc) && m_foundUnreadable && m_unreadableCopy.empty()) {
        // The unreadable store that had to stay in place (its folder was
        // read-only) can be moved now. Nothing in memory came from it, so
        // everything there is still to be written, into a fresh store.
        std::error_code ec;
        Disconnect();
        if (MoveAside(ec, "unreadable")) {
            Log::Info("Preferences: the unreadable " + m_path + " could now be moved to " + m_unreadableCopy
                + "; a fresh store takes what was played meanwhile");
            rc = Connect(Access::ReadWrite);
            if (rc == SQLITE_OK)
                rc = PrepareForWriting();
        }
    }
    if (rc == SQLITE_OK) {
        KeepJournalOnClose(false);
        return true;
    }
    GiveUpWriting(rc);
    return false;
}

void SqlitePrefs::GiveUpWriting(int rc)
{
    const StorageProblem problem = Classify(rc, m_db ? sqlite3_system_errno(m_db) : 0);
    // A refusal found before SQLite failed anything has no message of its own.
    const std::string detail = m_db && sqlite3_errcode(m_db) != SQLITE_OK ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
    Disconnect();
    NoteProblem(problem, detail);
}

int SqlitePrefs::WriteEntry(std::string_view key, const Entry& entry)
{
    sqlite3_stmt* statement = entry.present ? m_upsert : m_delete;
    sqlite3_reset(statement);
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (entry.present) {
        if (const int* i = std::get_if<int>(&entry.value)) {
            sqlite3_bind_int(statement, 2, KindInt);
            sqlite3_bind_int(statement, 3, *i);
        } else if (const float* f = std::get_if<float>(&entry.value)) {
            sqlite3_bind_int(statement, 2, KindFloat);
            sqlite3_bind_double(statement, 3, *f);
        } else if (const std::string* s = std::get_if<std::string>(&entry.value)) {
            sqlite3_bind_int(statement, 2, KindString);
            // The text outlives the statement's step, so SQLite need not copy it.
            sqlite3_bind_text(statement, 3, s->c_str(), static_cast<int>(s->size()), SQLITE_STATIC);
        } else {
            return SQLITE_OK; // an unusable row is left as it was found
        }
    }
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool SqlitePrefs::WritePending()
{
    if (m_pending == 0 && !m_clearAll)
        return true;
    if (!m_writable && !TryReconnect())
        return false;
    // Everything pending goes in one transaction: a failure anywhere leaves
    // the file as it was, and the changes wait for the next attempt.
    int rc = sqlite3_exec(m_db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && m_clearAll)
        rc = sqlite3_exec(m_db, "DELETE FROM prefs;", nullptr, nullptr, nullptr);
    for (auto it = m_values.begin(); rc == SQLITE_OK && it != m_values.end(); ++it)
        if (it->second.dirty)
            rc = WriteEntry(it->first, it->second);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(m_db, "COMMIT;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const StorageProblem problem = Classify(rc, sqlite3_system_errno(m_db));
        const std::string detail = sqlite3_errmsg(m_db);
        if (!sqlite3_get_autocommit(m_db))
            sqlite3_exec(m_db, "ROLLBACK;", nullptr, nullptr, nullptr);
        // A store that reads but fails a write as damaged is rebuilt from
        // what it holds (once per process: a fresh store that is damaged
        // too says more about the disk than about the file).
        if (IsUnreadable(rc) && !m_repaired && !m_clearAll)
            return Repair(detail);
        NoteProblem(problem, detail);
        return false;
    }

    for (auto it = m_values.begin(); it != m_values.end();) {
        it->second.dirty = false;
        it = it->second.present ? std::next(it) : m_values.erase(it);
    }
    m_pending = 0;
    m_clearAll = false;
    if (m_problem != StorageProblem::None) {
        Log::Info("Preferences: saving to " + m_path + " works again after " + std::to_string(m_failedAttempts)
            + " failed attempts; every change made meanwhile is saved");
        m_problem = StorageProblem::None;
    }
    m_failedAttempts = 0;
    if (m_afterCommit)
        m_afterCommit();
    return true;
}

// A store in trouble is tried again only at save points: a full disk is not
// asked sixty times a second.
void SqlitePrefs::EndFrame()
{
    if (m_problem == StorageProblem::None && !CommitsHeld())
        WritePending();
}

void SqlitePrefs::Save()
{
    if (!CommitsHeld())
        WritePending();
}

// ---- values -----------------------------------------------------------------

const SqlitePrefs::Entry* SqlitePrefs::Find(std::string_view key) const
{
    auto it = m_values.find(key);
    return it == m_values.end() || !it->second.present ? nullptr : &it->second;
}

SqlitePrefs::Entry& SqlitePrefs::Touch(std::string_view key)
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        it = m_values.emplace(std::string(key), Entry {}).first;
    Entry& entry = it->second;
    entry.present = true;
    if (!entry.dirty) {
        entry.dirty = true;
        ++m_pending;
    }
    return entry;
}

int SqlitePrefs::GetInt(std::string_view key, int defaultValue)
{
    const Entry* entry = Find(key);
    const int* value = entry ? std::get_if<int>(&entry->value) : nullptr;
    return value ? *value : defaultValue;
}

float SqlitePrefs::GetFloat(std::string_view key, float defaultValue)
{
    const Entry* entry = Find(key);
    const float* value = entry ? std::get_if<float>(&entry->value) : nullptr;
    return value ? *value : defaultValue;
}

std::string SqlitePrefs::GetString(std::string_view key, const std::string& defaultValue)
{
    const Entry* entry = Find(key);
    const std::string* value = entry ? std::get_if<std::string>(&entry->value) : nullptr;
    return value ? *value : defaultValue;
}

void SqlitePrefs::SetInt(std::string_view key, int value) { Touch(key).value = value; }
void SqlitePrefs::SetFloat(std::string_view key, float value) { Touch(key).value = value; }
void SqlitePrefs::SetString(std::string_view key, const std::string& value)
{
    Entry& entry = Touch(key);
    // A string over a string reuses the stored one's buffer.
    if (std::string* stored = std::get_if<std::string>(&entry.value))
        stored->assign(value);
    else
        entry.value = value;
}

bool SqlitePrefs::HasKey(std::string_view key) { return Find(key) != nullptr; }

bool SqlitePrefs::StringEquals(std::string_view key, std::string_view text)
{
    const Entry* entry = Find(key);
    const std::string* value = entry ? std::get_if<std::string>(&entry->value) : nullptr;
    return value && *value == text;
}

std::string SqlitePrefs::Describe(std::string_view key)
{
    const Entry* entry = Find(key);
    if (const Unusable* unusable = entry ? std::get_if<Unusable>(&entry->value) : nullptr)
        return unusable->shown;
    return Prefs::Describe(key);
}

void SqlitePrefs::DeleteKey(std::string_view key)
{
    auto it = m_values.find(key);
    if (it == m_values.end() || !it->second.present)
        return;
    Touch(key).present = false;
}

void SqlitePrefs::DeleteAll()
{
    m_values.clear();
    m_pending = 0;
    m_clearAll = true;
}
