/*
 * Serves preferences from an in-memory map and mirrors changes to an SQLite table. The map is
 * filled once at opening, and getters read only the map. The first change after a commit opens a
 * transaction, later ones join it, and EndFrame, Save or the destructor commits them together.
 * When the database cannot be opened or prepared, m_db stays null and the object goes on working
 * from memory alone.
 */
#include "platform/SqlitePrefs.h"

#include "platform/Log.h"

#include <sqlite3.h>

namespace {

// These numbers are stored in the kind column, so they must keep their meaning for files already
// written.
enum Kind : int { KindInt = 0, KindFloat = 1, KindString = 2 };

} // namespace

SqlitePrefs::SqlitePrefs(const std::string& path)
    : m_path(path)
{
    Open();
}

SqlitePrefs::~SqlitePrefs()
{
    // Order matters: commit while the handle is live, then finalize, because sqlite3_close refuses
    // a connection with unfinalized statements. Finalizing null is a no-op.
    Commit();
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_delete);
    if (m_db)
        sqlite3_close(m_db);
}

void SqlitePrefs::Fail(const char* what)
{
    Log::Error(std::string("Preferences: ") + what + " failed for " + m_path + ": "
        + (m_db ? sqlite3_errmsg(m_db) : "cannot open"));
}

bool SqlitePrefs::Exec(const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    Log::Error(std::string("Preferences: ") + sql + ": " + (message ? message : "?"));
    sqlite3_free(message);
    return false;
}

void SqlitePrefs::Open()
{
    if (sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // A failed open usually still hands back a handle, which carries the error text for Fail
        // and must be closed afterwards.
        Fail("open");
        sqlite3_close(m_db);
        m_db = nullptr;
        return;
    }
    sqlite3_busy_timeout(m_db, 2000);
    // WAL with NORMAL sync survives a killed process; only a power cut
    // could lose the last frame, never corrupt the file.
    const bool ready = Exec("PRAGMA journal_mode=WAL;") && Exec("PRAGMA synchronous=NORMAL;")
        && Exec("CREATE TABLE IF NOT EXISTS prefs ("
                "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
    // The table must exist before these statements can be prepared. On a failure one of them may
    // already be compiled, so both are finalized, and nulled so that the destructor does not
    // finalize them again.
    if (!ready
        || sqlite3_prepare_v2(m_db, "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                                    "ON CONFLICT(key) DO UPDATE SET kind = ?2, value = ?3",
               -1, &m_upsert, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(m_db, "DELETE FROM prefs WHERE key = ?1", -1, &m_delete, nullptr) != SQLITE_OK) {
        Fail("prepare");
        sqlite3_finalize(m_upsert);
        sqlite3_finalize(m_delete);
        m_upsert = m_delete = nullptr;
        sqlite3_close(m_db);
        m_db = nullptr;
        return;
    }
    LoadAll();
}

void SqlitePrefs::LoadAll()
{
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT key, kind, value FROM prefs", -1, &query, nullptr) != SQLITE_OK) {
        Fail("read");
        return;
    }
    while (sqlite3_step(query) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        if (!key)
            continue;
        switch (sqlite3_column_int(query, 1)) {
        case KindInt:
            m_values[key] = sqlite3_column_int(query, 2);
            break;
        case KindFloat:
            m_values[key] = static_cast<float>(sqlite3_column_double(query, 2));
            break;
        default: {
            // Asking for the text before the byte count makes the count match the UTF-8 form;
            // copying by count keeps embedded zero bytes.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query, 2));
            const int bytes = sqlite3_column_bytes(query, 2);
            m_values[key] = text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
            break;
        }
        }
    }
    sqlite3_finalize(query);
}

void SqlitePrefs::BeginIfNeeded()
{
    if (!m_db || m_inTransaction)
        return;
    // If BEGIN fails the flag stays false: the write then commits on its own, and the next one
    // tries again.
    m_inTransaction = Exec("BEGIN IMMEDIATE;");
}

void SqlitePrefs::Commit()
{
    if (!m_db || !m_inTransaction)
        return;
    m_inTransaction = false;
    // A failed COMMIT can leave the transaction open, and a later BEGIN inside it would fail,
    // hence the rollback.
    if (!Exec("COMMIT;"))
        Exec("ROLLBACK;");
}

void SqlitePrefs::Write(std::string_view key, Value incoming)
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        it = m_values.emplace(std::string(key), Value {}).first;
    it->second = std::move(incoming);
    // incoming has been moved from, so the row is written from the map's element.
    WriteRow(key, it->second);
}

void SqlitePrefs::WriteRow(std::string_view key, const Value& value)
{
    if (!m_db)
        return;
    BeginIfNeeded();
    // SQLite refuses new bindings on a stepped statement until it is reset.
    sqlite3_reset(m_upsert);
    sqlite3_bind_text(m_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(m_upsert, 2, KindInt);
        sqlite3_bind_int(m_upsert, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(m_upsert, 2, KindFloat);
        sqlite3_bind_double(m_upsert, 3, *f);
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_int(m_upsert, 2, KindString);
        // The text outlives the statement's step, so SQLite need not copy it.
        sqlite3_bind_text(m_upsert, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    if (sqlite3_step(m_upsert) != SQLITE_DONE)
        Fail("write");
    sqlite3_reset(m_upsert);
}

int SqlitePrefs::GetInt(std::string_view key, int defaultValue)
{
    auto it = m_values.find(key);
    // A missing key and a value of another type both end as null, so a stored float read as int
    // gives the default, unconverted.
    const int* value = it == m_values.end() ? nullptr : std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

float SqlitePrefs::GetFloat(std::string_view key, float defaultValue)
{
    auto it = m_values.find(key);
    const float* value = it == m_values.end() ? nullptr : std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string SqlitePrefs::GetString(std::string_view key, const std::string& defaultValue)
{
    auto it = m_values.find(key);
    const std::string* value = it == m_values.end() ? nullptr : std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

void SqlitePrefs::SetInt(std::string_view key, int value) { Write(key, value); }
void SqlitePrefs::SetFloat(std::string_view key, float value) { Write(key, value); }
void SqlitePrefs::SetString(std::string_view key, const std::string& value)
{
    // A string over a string reuses the stored one's buffer.
    if (auto it = m_values.find(key); it != m_values.end())
        if (std::string* stored = std::get_if<std::string>(&it->second)) {
            stored->assign(value);
            WriteRow(key, it->second);
            return;
        }
    Write(key, value);
}
bool SqlitePrefs::HasKey(std::string_view key) { return m_values.contains(key); }

void SqlitePrefs::DeleteKey(std::string_view key)
{
    if (auto it = m_values.find(key); it != m_values.end())
        m_values.erase(it);
    if (!m_db)
        return;
    // The row delete runs even when the map had no such key; matching no row still ends in
    // SQLITE_DONE.
    BeginIfNeeded();
    sqlite3_reset(m_delete);
    sqlite3_bind_text(m_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(m_delete) != SQLITE_DONE)
        Fail("delete");
    sqlite3_reset(m_delete);
}

void SqlitePrefs::DeleteAll()
{
    m_values.clear();
    if (!m_db)
        return;
    BeginIfNeeded();
    // Runs inside the open transaction, so values written right after it become durable together
    // with the wipe.
    Exec("DELETE FROM prefs;");
}

// With no change since the last commit this returns at once, without touching the file.
void SqlitePrefs::EndFrame() { Commit(); }
void SqlitePrefs::Save() { Commit(); }

bool SqlitePrefs::StringEquals(std::string_view key, std::string_view text)
{
    auto it = m_values.find(key);
    const std::string* value = it == m_values.end() ? nullptr : std::get_if<std::string>(&it->second);
    // A missing key answers false even when text is empty.
    return value && *value == text;
}
