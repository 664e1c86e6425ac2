// The SQLite store on storage that fails: a read-only data folder, a full
// disk, a file that is no database or is damaged. Faults come from SQLite's
// own VFS layer (support/SqliteFaultVfs), as the tests run as root; a file
// that cannot be renamed needs a real read-only file system (a small tmpfs).
#include "platform/base/Log.h"
#include "platform/storage/SqlitePrefs.h"
#include "support/DamagedStore.h"
#include "support/SqliteFaultVfs.h"
#include "support/TmpfsMount.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using SqliteFaultVfs::Fault;

namespace {

class StoreOnFailingStorage : public testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("bp_prefs_fault_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "prefs.sqlite").string();
        Log::ClearLines();
    }
    void TearDown() override
    {
        SqliteFaultVfs::Uninstall();
        fs::remove_all(dir);
    }

    // A store as a previous run left it.
    void Seed()
    {
        SqlitePrefs p(path);
        p.SetInt("KEY_GOLD", 1600);
        p.SetString("KEY_SCORE_BEST", "32262");
        p.SetString("KEY_MAP_TILE_DATA", "[board]");
        p.Save();
    }

    // The rows in the file, read past the store (and past any fault, which
    // never stops a read): "key=value" in key order.
    std::string OnDisk()
    {
        sqlite3* db = nullptr;
        std::string out;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, "unix") == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs ORDER BY key", -1, &st, nullptr) == SQLITE_OK)
                while (sqlite3_step(st) == SQLITE_ROW)
                    out += std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + "="
                        + reinterpret_cast<const char*>(sqlite3_column_text(st, 1)) + " ";
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return out;
    }

    // PRAGMA integrity_check on a connection of its own.
    std::string IntegrityCheck()
    {
        sqlite3* db = nullptr;
        std::string out = "cannot open";
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, "unix") == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK
                && sqlite3_step(st) == SQLITE_ROW)
                out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return out;
    }

    fs::path dir;
    std::string path;
};

std::string Contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST_F(StoreOnFailingStorage, AReadOnlyFolderIsReadAndEverythingChangedMeanwhileIsSavedOnceItCanBe)
{
    Seed();
    SqliteFaultVfs::Scope faults(Fault::ReadOnly);
    SqlitePrefs p(path);
    // What the last run saved is all there.
    EXPECT_EQ(p.GetInt("KEY_GOLD"), 1600);
    EXPECT_EQ(p.GetString("KEY_SCORE_BEST"), "32262");
    EXPECT_EQ(p.WriteProblem(), StorageProblem::ReadOnly);
    EXPECT_EQ(Log::Count("the data folder is read-only"), 1);

    // Play goes on in memory; frames and save points change nothing on disk
    // and report nothing more.
    p.SetInt("KEY_GOLD", 1700);
    p.SetString("KEY_MAP_TILE_DATA", "[later board]");
    p.DeleteKey("KEY_SCORE_BEST");
    p.EndFrame();
    p.Save();
    p.Save();
    EXPECT_EQ(p.GetInt("KEY_GOLD"), 1700);
    EXPECT_EQ(OnDisk(), "KEY_GOLD=1600 KEY_MAP_TILE_DATA=[board] KEY_SCORE_BEST=32262 ");
    EXPECT_EQ(Log::Count("the data folder is read-only"), 1);
    EXPECT_EQ(p.PendingChanges(), 3u);

    // The folder becomes writable: the next save point writes it all.
    SqliteFaultVfs::Set(Fault::None);
    p.SetInt("KEY_COMBO_CURRENT", 2);
    p.EndFrame();
    EXPECT_EQ(p.WriteProblem(), StorageProblem::ReadOnly) << "a frame end is no save point";
    p.Save();
    EXPECT_EQ(p.WriteProblem(), StorageProblem::None);
    EXPECT_EQ(p.PendingChanges(), 0u);
    EXPECT_EQ(OnDisk(), "KEY_COMBO_CURRENT=2 KEY_GOLD=1700 KEY_MAP_TILE_DATA=[later board] ");
    EXPECT_TRUE(Log::Contains("works again"));

    // From here on frames commit again as usual.
    p.SetInt("KEY_GOLD", 1800);
    p.EndFrame();
    EXPECT_EQ(OnDisk(), "KEY_COMBO_CURRENT=2 KEY_GOLD=1800 KEY_MAP_TILE_DATA=[later board] ");
}

TEST_F(StoreOnFailingStorage, AFullDiskNeverLeavesAFrameHalfWrittenAndTheWholeFrameLandsLater)
{
    SqliteFaultVfs::Scope faults;
    Seed();
    SqlitePrefs p(path);
    EXPECT_EQ(p.WriteProblem(), StorageProblem::None);

    SqliteFaultVfs::Set(Fault::Full);
    p.SetInt("KEY_GOLD", 2200);
    p.SetString("KEY_SCORE_BEST", "40000");
    p.SetString("KEY_MAP_TILE_DATA", std::string(20000, 'b')); // more than one page
    p.EndFrame();
    EXPECT_EQ(p.WriteProblem(), StorageProblem::Full);
    EXPECT_GT(SqliteFaultVfs::RefusedWrites(), 0);
    EXPECT_EQ(OnDisk(), "KEY_GOLD=1600 KEY_MAP_TILE_DATA=[board] KEY_SCORE_BEST=32262 ");
    p.Save();
    EXPECT_EQ(Log::Count("the disk is full"), 1);

    SqliteFaultVfs::Set(Fault::None);
    p.Save();
    EXPECT_EQ(p.WriteProblem(), StorageProblem::None);
    EXPECT_EQ(OnDisk(), "KEY_GOLD=2200 KEY_MAP_TILE_DATA=" + std::string(20000, 'b') + " KEY_SCORE_BEST=40000 ");

    // And the file is sound after all of it.
    EXPECT_EQ(IntegrityCheck(), "ok");
}

// The disk fills in the middle of a frame's pages: whatever part of the
// transaction reached the file, the store reads as it was before, is sound,
// and the whole frame lands at the next save point with room.
TEST_F(StoreOnFailingStorage, ADiskThatFillsPartWayThroughAFrameLeavesTheStoreAsItWas)
{
    SqliteFaultVfs::Scope faults;
    Seed();
    const std::string before = OnDisk();
    for (int writes : { 1, 2, 3, 5, 8, 13 }) {
        SCOPED_TRACE(std::to_string(writes) + " writes taken");
        Log::ClearLines();
        SqlitePrefs p(path);
        SqliteFaultVfs::FillAfter(writes);
        // Small rows first (in key order) and some forty pages after them,
        // so that the disk fills between the rows of the frame.
        const std::string board(40000 + writes, 'b');
        p.SetString("KEY_BLOCK_DATA", "[slots]");
        p.SetInt("KEY_GOLD", 2000 + writes);
        p.SetString("KEY_MAP_TILE_DATA", board);
        p.SetString("KEY_MISSON_TILE_DATA", std::string(120000, 'm'));
        p.DeleteKey("KEY_SCORE_BEST");
        p.EndFrame();
        EXPECT_EQ(p.WriteProblem(), StorageProblem::Full);
        EXPECT_EQ(OnDisk(), before);
        EXPECT_EQ(IntegrityCheck(), "ok");

        SqliteFaultVfs::Set(Fault::None);
        p.Save();
        EXPECT_EQ(p.WriteProblem(), StorageProblem::None);
        EXPECT_EQ(OnDisk(), "KEY_BLOCK_DATA=[slots] KEY_GOLD=" + std::to_string(2000 + writes) + " KEY_MAP_TILE_DATA=" + board
                + " KEY_MISSON_TILE_DATA=" + std::string(120000, 'm') + " ");
        EXPECT_EQ(IntegrityCheck(), "ok");

        // Back to the store as it was for the next round.
        p.SetInt("KEY_GOLD", 1600);
        p.SetString("KEY_SCORE_BEST", "32262");
        p.SetString("KEY_MAP_TILE_DATA", "[board]");
        p.DeleteKey("KEY_BLOCK_DATA");
        p.DeleteKey("KEY_MISSON_TILE_DATA");
        p.Save();
        ASSERT_EQ(OnDisk(), before);
    }
}

TEST_F(StoreOnFailingStorage, AStoreThatCannotBeCreatedYetIsWrittenWholeWhenTheFolderAllowsIt)
{
    SqliteFaultVfs::Scope faults(Fault::ReadOnly);
    SqlitePrefs p(path);
    EXPECT_EQ(p.WriteProblem(), StorageProblem::ReadOnly);
    EXPECT_FALSE(fs::exists(path));
    p.SetInt("KEY_GOLD", 30);
    p.Save();
    EXPECT_FALSE(fs::exists(path));

    SqliteFaultVfs::Set(Fault::None);
    p.Save();
    EXPECT_EQ(p.WriteProblem(), StorageProblem::None);
    EXPECT_EQ(OnDisk(), "KEY_GOLD=30 ");
}

TEST_F(StoreOnFailingStorage, AStoreThatCannotBeReadIsMovedAsideWithItsCompanionsAndAFreshOneStarts)
{
    struct Case {
        const char* name;
        void (*damage)(const std::string& path);
    };
    const Case cases[] = {
        { "not a database",
            [](const std::string& file) {
                std::ofstream(file, std::ios::binary) << std::string(8192, 'x');
                std::ofstream(file + "-wal", std::ios::binary) << "old journal";
            } },
        { "malformed",
            [](const std::string& file) {
                {
                    SqlitePrefs p(file);
                    for (int i = 0; i < 400; ++i)
                        p.SetString("KEY_" + std::to_string(i), std::string(100, 'v'));
                }
                // Pages after the first (the schema) hold the rows; wreck
                // them and leave the header alone.
                std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
                f.seekp(4096 + 100);
                f << std::string(3 * 4096, '\x5a');
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.damage(path);
        const std::string damaged = Contents(path);
        Log::ClearLines();

        std::string copy;
        {
            SqlitePrefs p(path);
            EXPECT_TRUE(p.FoundUnreadable());
            EXPECT_EQ(p.WriteProblem(), StorageProblem::None);
            copy = p.UnreadableCopy();
            EXPECT_TRUE(std::regex_match(fs::path(copy).filename().string(),
                std::regex(R"(prefs-unreadable-\d{8}-\d{6}\.sqlite)")))
                << copy;
            EXPECT_EQ(fs::path(copy).parent_path(), dir);
            EXPECT_EQ(p.GetInt("KEY_GOLD", -1), -1);
            p.SetInt("KEY_GOLD", 5);
        }
        // Kept byte for byte, journal included; never deleted.
        EXPECT_EQ(Contents(copy), damaged);
        if (std::string(c.name) == "not a database") {
            EXPECT_EQ(Contents(copy + "-wal"), "old journal");
        }
        EXPECT_EQ(Log::Count("cannot be read"), 1);
        EXPECT_TRUE(Log::Contains("moved to " + copy));
        // The fresh store works and the next start finds nothing wrong.
        EXPECT_EQ(OnDisk(), "KEY_GOLD=5 ");
        SqlitePrefs again(path);
        EXPECT_FALSE(again.FoundUnreadable());
        EXPECT_EQ(again.GetInt("KEY_GOLD"), 5);
    }
}

TEST_F(StoreOnFailingStorage, TwoUnreadableStoresInOneSecondKeepBothCopies)
{
    std::vector<std::string> copies;
    for (int i = 0; i < 2; ++i) {
        std::ofstream(path, std::ios::binary) << "garbage " << i << std::string(5000, 'g');
        SqlitePrefs p(path);
        copies.push_back(p.UnreadableCopy());
    }
    ASSERT_NE(copies[0], copies[1]);
    EXPECT_EQ(Contents(copies[0]).substr(0, 9), "garbage 0");
    EXPECT_EQ(Contents(copies[1]).substr(0, 9), "garbage 1");
}

// An unreadable store in a read-only folder cannot be moved aside: it stays
// as it is while play goes on from defaults. Once the folder takes writes,
// the next save point moves it aside and writes what was played into a
// fresh store.
TEST_F(StoreOnFailingStorage, AnUnreadableStoreKeptInAReadOnlyFolderIsMovedAsideWhenTheFolderOpens)
{
    TmpfsMount mount("1m");
    if (!mount.Ok())
        GTEST_SKIP() << "no right to mount a tmpfs here";
    const std::string store = mount.Folder() + "/prefs.sqlite";
    const std::string junk(5000, '%');
    std::ofstream(store, std::ios::binary) << junk;
    ASSERT_TRUE(mount.RemountReadOnly());

    SqlitePrefs p(store);
    EXPECT_TRUE(p.FoundUnreadable());
    EXPECT_EQ(p.UnreadableCopy(), "");
    EXPECT_EQ(p.WriteProblem(), StorageProblem::ReadOnly);
    EXPECT_EQ(Log::Count("cannot be moved aside"), 1);
    p.SetInt("KEY_GOLD", 40);
    p.Save();
    p.Save();
    EXPECT_EQ(p.WriteProblem(), StorageProblem::ReadOnly);
    EXPECT_EQ(Log::Count("cannot save to"), 1);
    EXPECT_EQ(Contents(store), junk);

    ASSERT_TRUE(mount.RemountWritable());
    p.SetInt("KEY_COMBO_CURRENT", 3);
    p.Save();
    EXPECT_EQ(p.WriteProblem(), StorageProblem::None);
    const std::string copy = p.UnreadableCopy();
    EXPECT_TRUE(std::regex_match(fs::path(copy).filename().string(), std::regex(R"(prefs-unreadable-\d{8}-\d{6}\.sqlite)")))
        << copy;
    EXPECT_EQ(Contents(copy), junk);
    EXPECT_TRUE(Log::Contains("could now be moved to " + copy));
    EXPECT_TRUE(Log::Contains("works again"));
    path = store;
    EXPECT_EQ(OnDisk(), "KEY_COMBO_CURRENT=3 KEY_GOLD=40 ");
}

TEST_F(StoreOnFailingStorage, AStoreThatReadsButIsDamagedIsRepairedFromEveryRowThatReads)
{
    Seed();
    ASSERT_FALSE(fs::exists(path + "-wal")); // checkpointed on close: the file is the whole store
    ASSERT_TRUE(DamagedStore::WreckKeyIndex(path));
    const std::string damaged = Contents(path);
    ASSERT_NE(IntegrityCheck(), "ok");
    Log::ClearLines();

    std::string copy;
    {
        SqlitePrefs p(path);
        EXPECT_TRUE(p.Repaired());
        EXPECT_FALSE(p.FoundUnreadable());
        EXPECT_EQ(p.WriteProblem(), StorageProblem::None);
        copy = p.DamagedCopy();
        EXPECT_TRUE(std::regex_match(fs::path(copy).filename().string(), std::regex(R"(prefs-damaged-\d{8}-\d{6}\.sqlite)")))
            << copy;
        EXPECT_EQ(fs::path(copy).parent_path(), dir);
        // Nothing of the record was lost, and play saves as usual.
        EXPECT_EQ(p.GetInt("KEY_GOLD"), 1600);
        EXPECT_EQ(p.GetString("KEY_SCORE_BEST"), "32262");
        EXPECT_EQ(p.GetString("KEY_MAP_TILE_DATA"), "[board]");
        p.SetInt("KEY_GOLD", 1700);
        p.Save();
        EXPECT_EQ(p.WriteProblem(), StorageProblem::None);
    }
    // The damaged file is kept as it was; the log names both files once.
    EXPECT_EQ(Contents(copy), damaged);
    EXPECT_EQ(Log::Count("was damaged"), 1);
    EXPECT_TRUE(Log::Contains("moved to " + copy));
    EXPECT_TRUE(Log::Contains(path + " was damaged"));
    EXPECT_EQ(IntegrityCheck(), "ok");
    EXPECT_EQ(OnDisk(), "KEY_GOLD=1700 KEY_MAP_TILE_DATA=[board] KEY_SCORE_BEST=32262 ");
    // The next start finds a sound store.
    SqlitePrefs again(path);
    EXPECT_FALSE(again.Repaired());
    EXPECT_EQ(again.GetInt("KEY_GOLD"), 1700);
}

TEST_F(StoreOnFailingStorage, AFolderUnderTheStoresNameIsToldAsWhatItIs)
{
    fs::create_directories(path);
    Log::ClearLines();
    SqlitePrefs p(path);
    p.SetInt("KEY_GOLD", 5);
    p.Save();
    EXPECT_EQ(p.WriteProblem(), StorageProblem::NotAFile);
    EXPECT_TRUE(Log::Contains("something that is not a file stands where the store belongs")) << Log::Lines().back().text;
    // Play goes on from memory.
    EXPECT_EQ(p.GetInt("KEY_GOLD"), 5);
    EXPECT_TRUE(fs::is_directory(path));
}
