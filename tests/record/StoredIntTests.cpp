// Integer preferences as a damaged or hand-edited store holds them: whatever
// SQLite keeps in the row, the record takes only a whole number within the
// key's range and reports anything else once.
#include "platform/base/Context.h"
#include "platform/base/Log.h"
#include "platform/storage/SqlitePrefs.h"
#include "record/DataManager.h"
#include "record/support/RecordTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

class StoredIntegers : public testing::Test {
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/bp-stored-int-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        dir = folder;
        path = (dir / "prefs.sqlite").string();
    }
    void TearDown() override
    {
        Context::Reset();
        fs::remove_all(dir);
    }

    // One row written as an outside editor could: the kind says int, the
    // value is whatever SQL literal the case gives.
    void StoreRaw(const std::string& key, const std::string& literal)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        const std::string sql = "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                                "value); INSERT OR REPLACE INTO prefs VALUES('"
            + key + "', 0, " + literal + ");";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    DataManager& Start()
    {
        Context::Reset();
        Context::Current().SetPrefs(std::make_unique<SqlitePrefs>(path));
        RecordTestSupport::LoadTestTables();
        return RecordTestSupport::Restart();
    }

    fs::path dir;
    std::string path;
};

struct IntCase {
    const char* key;
    const char* literal;
    int (*read)(const DataManager&);
    int expected;
    const char* logged; // nullptr: the value is sound and nothing is logged
};

int Gold(const DataManager& d) { return d.m_gold; }
int UiGold(const DataManager& d) { return d.m_ui_gold; }
int Combo(const DataManager& d) { return d.m_combo; }
int Puts(const DataManager& d) { return d.m_put_count; }
int Music(const DataManager& d) { return d.isBGMOn ? 1 : 0; }
int State(const DataManager& d) { return static_cast<int>(d.m_game_state); }
int Language(const DataManager& d) { return static_cast<int>(d.m_language); }
int Tiles(const DataManager& d) { return d.m_tile_set; }
int Vibration(const DataManager& d) { return d.isVibrationOn ? 1 : 0; }

} // namespace

TEST_F(StoredIntegers, OnlyWholeNumbersInTheKeysRangeAreTakenAndEverythingElseIsReportedOnce)
{
    const char* const gold = DataManager::KEY_GOLD;
    const IntCase cases[] = {
        { gold, "1600", Gold, 1600, nullptr },
        { gold, "4294968896", Gold, 0, "Stored KEY_GOLD ignored: 4294968896 is not a whole number in 0 ... 2147483647; using 0" },
        { gold, "9223372036854775807", Gold, 0, "ignored: 9223372036854775807 is not a whole number" },
        { gold, "'lots'", Gold, 0, "ignored: 'lots' is not a whole number" },
        { gold, "12.75", Gold, 0, "ignored: 12.75 is not a whole number" },
        { gold, "NULL", Gold, 0, "ignored: NULL is not a whole number" },
        { gold, "-500", Gold, 0, "Stored KEY_GOLD ignored: -500 is not a whole number in 0 ... 2147483647; using 0" },
        // The counter never shows what the record does not hold.
        { gold, "-500", UiGold, 0, "ignored: -500" },
        { DataManager::KEY_COMBO_CURRENT, "-3", Combo, 0, "Stored KEY_COMBO_CURRENT ignored: -3" },
        { DataManager::KEY_PUT_COUNT, "x'00ff'", Puts, 0, "Stored KEY_PUT_COUNT ignored: a blob of 2 bytes" },
        { DataManager::KEY_BGM_ONOFF, "'off'", Music, 1, "Stored KEY_BGM_ONOFF ignored: 'off'" },
        { DataManager::KEY_BGM_ONOFF, "0", Music, 0, nullptr },
        // 4294967302 would be cut down to 6, a game in play.
        { DataManager::KEY_GET_GAME_STATE, "4294967302", State, 1, "Stored KEY_GET_GAME_STATE ignored: 4294967302" },
        { DataManager::KEY_GET_LANGUAGE, "30.5", Language, 10, "Stored KEY_GET_LANGUAGE ignored: 30.5" },
        { DataManager::KEY_GET_LANGUAGE, "30", Language, 30, nullptr },
        // Two tile sets: 1 is the high-contrast one, 2 is none.
        { DataManager::KEY_TILE_SET, "1", Tiles, 1, nullptr },
        { DataManager::KEY_TILE_SET, "2", Tiles, 0, "Stored KEY_TILE_SET ignored: 2 is not a whole number in 0 ... 1; using 0" },
        { DataManager::KEY_TILE_SET, "4294967297", Tiles, 0, "Stored KEY_TILE_SET ignored: 4294967297" },
        // Vibration is on or off; anything else is the default, on.
        { DataManager::KEY_VIBRATION_ONOFF, "0", Vibration, 0, nullptr },
        { DataManager::KEY_VIBRATION_ONOFF, "2", Vibration, 1,
            "Stored KEY_VIBRATION_ONOFF ignored: 2 is not a whole number in 0 ... 1; using 1" },
        { DataManager::KEY_VIBRATION_ONOFF, "-1", Vibration, 1, "Stored KEY_VIBRATION_ONOFF ignored: -1" },
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.literal);
        fs::remove(path);
        StoreRaw(c.key, c.literal);
        Log::ClearLines();
        const DataManager& data = Start();
        EXPECT_EQ(c.read(data), c.expected);
        if (c.logged) {
            EXPECT_EQ(Log::Count(c.key), 1);
            EXPECT_TRUE(Log::Contains(c.logged)) << (Log::Lines().empty() ? "" : Log::Lines().front().text);
        } else {
            EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front().text;
        }
        // The replacement was stored: the next start has nothing to report.
        Log::ClearLines();
        EXPECT_EQ(c.read(Start()), c.expected);
        EXPECT_EQ(Log::Count(c.key), 0);
    }
}
