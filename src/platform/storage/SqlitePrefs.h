#pragma once

#include "platform/base/Prefs.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

// Preferences in an SQLite database in the data folder. Reads come from a
// copy in memory; the changes of a frame are written together, in one
// transaction (WAL journal), when the frame ends, so a process killed at any
// moment leaves the last committed frame intact.
//
// Storage that cannot be written (a read-only folder, a full disk) is still
// read, and play goes on in memory: the changes wait, and every save point
// tries them again until one transaction takes them all. A store that
// cannot be read at all (not a database, malformed) is moved aside under a
// name with the time, never deleted, and a fresh store is started; in a
// folder that cannot be written it stays in place, untouched, until a save
// point finds the folder writable and moves it then. A store that reads
// but is damaged where writes go (SQLite's quick check fails, or a write
// fails as corrupt) is repaired: every row read is copied into a fresh
// store in one transaction and the damaged file is kept beside it.
class SqlitePrefs : public Prefs {
public:
    // How the constructor opens the store: all of it, or (for a start
    // that spreads its work, the page) only the connection and the first
    // read of the file, FinishOpening then doing the rest before any other
    // call. The two parts together open it exactly as at once.
    enum class Opening { AtOnce, InTwoParts };
    explicit SqlitePrefs(const std::string& path, Opening opening = Opening::AtOnce);
    ~SqlitePrefs() override;
    void FinishOpening();

    // A connection to the file is open (read-only or not).
    bool IsOpen() const { return m_db != nullptr; }
    const std::string& Path() const { return m_path; }
    // Changes made since the last successful write.
    std::size_t PendingChanges() const { return m_pending + (m_clearAll ? 1 : 0); }

    int GetInt(std::string_view key, int defaultValue = 0) override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) override;
    std::string GetString(std::string_view key, const std::string& defaultValue = "") override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, const std::string& value) override;
    bool HasKey(std::string_view key) override;
    bool StringEquals(std::string_view key, std::string_view text) override;
    std::string Describe(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    void EndFrame() override;
    void Save() override;

    // Called after each transaction that reached the file, for a platform
    // whose file system is itself a copy (the web page's copy lives in
    // memory until it is written to the browser's storage).
    void SetAfterCommit(std::function<void()> call) { m_afterCommit = std::move(call); }

    StorageProblem WriteProblem() const override { return m_problem; }
    bool FoundUnreadable() const override { return m_foundUnreadable; }
    const std::string& UnreadableCopy() const override { return m_unreadableCopy; }
    bool Repaired() const override { return m_repaired; }
    const std::string& DamagedCopy() const override { return m_damagedCopy; }

private:
    // A stored row that cannot be given back as its kind (an integer row
    // holding text, a fraction or a number beyond 32 bits): every getter
    // answers its default, and Describe says what is there.
    struct Unusable {
        std::string shown;
    };
    using Value = std::variant<int, float, std::string, Unusable>;
    struct Entry {
        Value value;
        bool present = true; // false: deleted, the row still to be removed
        bool dirty = false;  // changed since the last successful write
    };
    enum class Access { ReadWrite, ReadOnly, Immutable };

    void Open();
    void BeginOpening();
    int Connect(Access access);
    int ReadSchema();
    int PrepareForWriting();
    int LoadAll();
    void KeepJournalOnClose(bool keep);
    void Disconnect();
    void StartAfresh(int readError);
    // Renames the store and its companions beside it (UnreadableCopy());
    // false, with the reason in `ec`, when they cannot be moved.
    bool MoveAside(std::error_code& ec, const char* why);
    // SQLite's quick check of the open file: "" when sound, else what it
    // found.
    std::string QuickCheck();
    // Rebuilds a store that reads but is damaged: the rows in memory go
    // into a fresh file in one transaction, the damaged one is moved aside
    // (DamagedCopy()). False when it could not be done yet.
    bool Repair(const std::string& damage);
    bool TryReconnect();
    // Notes why the connection cannot write (from its last error) and
    // closes it.
    void GiveUpWriting(int rc);
    bool WritePending();
    int WriteEntry(std::string_view key, const Entry& entry);
    StorageProblem Classify(int rc, int systemErrno) const;
    void NoteProblem(StorageProblem problem, const std::string& detail);
    const Entry* Find(std::string_view key) const;
    Entry& Touch(std::string_view key);

    std::string m_path;
    sqlite3* m_db = nullptr;
    bool m_opening = false; // begun, FinishOpening still to come
    int m_openedSoFar = 0;  // the SQLite answer of the opening's first part
    bool m_writable = false; // the open connection takes writes
    std::function<void()> m_afterCommit;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    std::map<std::string, Entry, std::less<>> m_values;
    std::size_t m_pending = 0; // entries marked dirty
    bool m_clearAll = false;   // every row goes before the pending ones are written
    StorageProblem m_problem = StorageProblem::None;
    int m_failedAttempts = 0;
    bool m_foundUnreadable = false;
    std::string m_unreadableCopy;
    bool m_repaired = false;
    std::string m_damagedCopy;
};
