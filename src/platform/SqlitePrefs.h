#pragma once

#include "platform/Prefs.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

// Preferences in an SQLite database in the data folder. Reads come from a
// copy in memory; writes go into one transaction per frame (WAL journal), so
// a process killed at any moment leaves the last committed frame intact.
class SqlitePrefs : public Prefs {
public:
    // Opens or creates the database; on failure `IsOpen()` is false, the
    // reason is logged and the store keeps working in memory only.
    explicit SqlitePrefs(const std::string& path);
    ~SqlitePrefs() override;

    bool IsOpen() const { return m_db != nullptr; }
    const std::string& Path() const { return m_path; }

    int GetInt(std::string_view key, int defaultValue = 0) override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) override;
    std::string GetString(std::string_view key, const std::string& defaultValue = "") override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, const std::string& value) override;
    bool HasKey(std::string_view key) override;
    bool StringEquals(std::string_view key, std::string_view text) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    void EndFrame() override;
    void Save() override;

private:
    using Value = std::variant<int, float, std::string>;

    void Open();
    void LoadAll();
    void Write(std::string_view key, Value value);
    void WriteRow(std::string_view key, const Value& value);
    void BeginIfNeeded();
    void Commit();
    bool Exec(const char* sql);
    void Fail(const char* what);

    std::string m_path;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    bool m_inTransaction = false;
    std::map<std::string, Value, std::less<>> m_values;
};
