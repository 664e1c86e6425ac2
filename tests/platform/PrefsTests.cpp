#include "platform/base/MemoryPrefs.h"
#include "platform/storage/SqlitePrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path FreshFolder(const std::string& name)
{
    // The name keeps tests apart and the process id keeps parallel runs apart; a leftover folder
    // with the same name is emptied first.
    fs::path dir = fs::temp_directory_path() / ("bp_prefs_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Both stores must behave the same way to the game.
void ExerciseStore(Prefs& p)
{
    // Needs a store with no KEY_GOLD in it: the first two checks expect the default and no key.
    EXPECT_EQ(p.GetInt("KEY_GOLD", 5), 5);
    EXPECT_FALSE(p.HasKey("KEY_GOLD"));
    p.SetInt("KEY_GOLD", 600);
    p.SetFloat("KEY_VOLUME", 0.25f);
    p.SetString("KEY_SCORE", "2147483648");
    EXPECT_EQ(p.GetInt("KEY_GOLD"), 600);
    EXPECT_FLOAT_EQ(p.GetFloat("KEY_VOLUME"), 0.25f);
    EXPECT_EQ(p.GetString("KEY_SCORE"), "2147483648");
    // A value read with the wrong type answers the default.
    EXPECT_EQ(p.GetInt("KEY_SCORE", -1), -1);
    EXPECT_EQ(p.GetString("KEY_GOLD", "none"), "none");
    p.DeleteKey("KEY_GOLD");
    EXPECT_FALSE(p.HasKey("KEY_GOLD"));
    p.SetString("KEY_EMPTY", "");
    EXPECT_TRUE(p.HasKey("KEY_EMPTY"));
    // KEY_SCORE and KEY_VOLUME are still stored here, so there is something left to clear.
    p.DeleteAll();
    EXPECT_FALSE(p.HasKey("KEY_SCORE"));
}

// Returns the first column of the first row as text, so numbers are compared as strings such as
// "2". A failed prepare, a result without rows and a NULL all give an empty string.
std::string ReadOne(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
        // The text belongs to the statement and dies with sqlite3_finalize, so it is copied into
        // out before that.
        const auto* text = sqlite3_column_text(st, 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
    }
    // Also right after a failed prepare: st is then null, which sqlite3_finalize accepts.
    sqlite3_finalize(st);
    return out;
}

} // namespace

TEST(Prefs, MemoryStoreKeepsTypedValues)
{
    MemoryPrefs p;
    ExerciseStore(p);
}

TEST(Prefs, SqliteStoreKeepsTypedValues)
{
    const fs::path dir = FreshFolder("typed");
    SqlitePrefs p((dir / "prefs.sqlite").string());
    ASSERT_TRUE(p.IsOpen());
    ExerciseStore(p);
    fs::remove_all(dir);
}

TEST(Prefs, SqliteValuesSurviveClosingAndReopening)
{
    const fs::path dir = FreshFolder("reopen");
    const std::string path = (dir / "prefs.sqlite").string();
    {
        // The block ends this store before `again` opens the file, so the values read below must
        // have come from disk.
        SqlitePrefs p(path);
        p.SetInt("KEY_GOLD", 1234);
        p.SetFloat("KEY_F", -2.5f);
        p.SetString("KEY_JSON", "{\"a\":[1,2]}\n\xED\x95\x9C");
        p.EndFrame();
        p.SetInt("KEY_LATE", 9); // committed by the destructor
    }
    SqlitePrefs again(path);
    EXPECT_EQ(again.GetInt("KEY_GOLD"), 1234);
    EXPECT_FLOAT_EQ(again.GetFloat("KEY_F"), -2.5f);
    EXPECT_EQ(again.GetString("KEY_JSON"), "{\"a\":[1,2]}\n\xED\x95\x9C");
    EXPECT_EQ(again.GetInt("KEY_LATE"), 9);
    fs::remove_all(dir);
}

TEST(Prefs, SqliteWritesBecomeVisibleTogetherAtTheEndOfTheFrame)
{
    const fs::path dir = FreshFolder("frame");
    const std::string path = (dir / "prefs.sqlite").string();
    SqlitePrefs p(path);
    // a=1 is committed by EndFrame, while a=2 and b=2 stay in the next, still open transaction.
    p.SetInt("a", 1);
    p.EndFrame();
    p.SetInt("a", 2);
    p.SetInt("b", 2);

    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &reader), SQLITE_OK);
    EXPECT_EQ(ReadOne(reader, "SELECT value FROM prefs WHERE key='a'"), "1");
    // Counting tells a missing row from a failed query: ReadOne would give an empty string for
    // both if it asked for the value.
    EXPECT_EQ(ReadOne(reader, "SELECT count(*) FROM prefs WHERE key='b'"), "0");
    p.Save();
    EXPECT_EQ(ReadOne(reader, "SELECT value FROM prefs WHERE key='a'"), "2");
    EXPECT_EQ(ReadOne(reader, "SELECT value FROM prefs WHERE key='b'"), "2");
    sqlite3_close(reader);
    fs::remove_all(dir);
}

// The web page copies the data folder to the browser's storage from this
// call, so it must come only once the transaction is in the file, and only
// for frames that wrote something.
TEST(Prefs, SqliteCallsAfterCommitOnlyOnceATransactionIsInTheFile)
{
    const fs::path dir = FreshFolder("after_commit");
    const std::string path = (dir / "prefs.sqlite").string();
    SqlitePrefs p(path);
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &reader), SQLITE_OK);
    std::vector<std::string> seen;
    // Reads through the second connection at the moment of the call, so `seen` holds what was in
    // the file then, not what the store remembers.
    p.SetAfterCommit([&] { seen.push_back(ReadOne(reader, "SELECT value FROM prefs WHERE key='score'")); });

    p.EndFrame();
    p.Save();
    EXPECT_TRUE(seen.empty()) << "nothing was written";

    p.SetInt("score", 120);
    p.SetInt("gold", 5);
    p.EndFrame();
    // Nothing was written since the previous EndFrame, so this one must not add a second call.
    p.EndFrame();
    ASSERT_EQ(seen.size(), 1u) << "one transaction, one call";
    EXPECT_EQ(seen[0], "120") << "the call came before the value was in the file";

    p.SetInt("score", 240);
    p.Save();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], "240");
    sqlite3_close(reader);
    fs::remove_all(dir);
}

TEST(Prefs, SqliteStoreThatCannotOpenCallsNoAfterCommit)
{
    // The kernel lets nobody create folders under /proc, so opening fails for root too.
    SqlitePrefs p("/proc/definitely/not/writable/prefs.sqlite");
    int calls = 0;
    p.SetAfterCommit([&] { ++calls; });
    p.SetInt("a", 3);
    p.EndFrame();
    p.Save();
    EXPECT_EQ(calls, 0);
}

TEST(Prefs, SqliteStoreThatCannotOpenKeepsWorkingInMemory)
{
    SqlitePrefs p("/proc/definitely/not/writable/prefs.sqlite");
    EXPECT_FALSE(p.IsOpen());
    p.SetInt("a", 3);
    EXPECT_EQ(p.GetInt("a"), 3);
}

// A child process writes frames of related values as fast as it can and is
// killed with SIGKILL at a random moment. The database must pass SQLite's
// integrity check and hold one whole frame: every value from the same frame.
TEST(Prefs, AProcessKilledWhileWritingLeavesACommittedConsistentState)
{
    const fs::path dir = FreshFolder("kill");
    const std::string path = (dir / "prefs.sqlite").string();
    std::mt19937 rng(12345);
    int trialsWithData = 0;
    for (int trial = 0; trial < 25; ++trial) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The loop below has no exit, so only the signal ends the child and it never runs on
            // into the parent's checks.
            SqlitePrefs p(path);
            const std::string padding(2000, 'x');
            // Goes on from the last stored frame, so the numbers grow from trial to trial on the
            // same file.
            for (int frame = p.GetInt("frame") + 1;; ++frame) {
                p.SetInt("frame", frame);
                p.SetString("board", std::to_string(frame) + padding);
                // 10LL makes the product 64 bits wide, so a large frame number cannot overflow
                // int.
                p.SetString("score", std::to_string(frame * 10LL));
                p.EndFrame();
            }
        }
        // Waits 2 to 40 ms. The fixed seed repeats the delays, but where the kill lands still
        // depends on scheduling.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(2000, 40000)(rng)));
        ::kill(child, SIGKILL);
        // Waiting for the child's end makes sure its file locks are gone before the database is
        // opened.
        int status = 0;
        ::waitpid(child, &status, 0);

        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(ReadOne(db, "PRAGMA integrity_check"), "ok") << "trial " << trial;
        sqlite3_close(db);

        // Closed again at the end of each pass, before the next fork: an SQLite connection must
        // not be carried into a child.
        SqlitePrefs reopened(path);
        const int frame = reopened.GetInt("frame", 0);
        if (frame == 0)
            continue; // killed before the first commit: an empty store is fine
        ++trialsWithData;
        // The board is the frame number followed by padding, so frame 12 must start with "12".
        EXPECT_EQ(reopened.GetString("board").substr(0, std::to_string(frame).size()), std::to_string(frame));
        EXPECT_EQ(reopened.GetString("score"), std::to_string(frame * 10LL)) << "trial " << trial;
    }
    // Without this, kills that all came before the first commit would pass while checking nothing.
    EXPECT_GT(trialsWithData, 10);
    fs::remove_all(dir);
}

// The page opens the store in two steps. Between them nothing has been read
// into the store and a store dropped there leaves the file as it was; the
// two parts together read the values, move an unreadable file aside and
// take writes, as the whole opening does.
TEST(Prefs, SqliteOpenedInTwoPartsAnswersAsOpenedAtOnce)
{
    const fs::path dir = FreshFolder("two_parts");
    const std::string path = (dir / "prefs.sqlite").string();
    {
        SqlitePrefs p(path);
        p.SetInt("KEY_GOLD", 1234);
        p.SetString("KEY_NAME", "kim");
    }
    const auto written = fs::last_write_time(path);
    {
        SqlitePrefs dropped(path, SqlitePrefs::Opening::InTwoParts);
    }
    EXPECT_EQ(fs::last_write_time(path), written) << "a half-opened store changed the file";
    {
        SqlitePrefs p(path, SqlitePrefs::Opening::InTwoParts);
        EXPECT_FALSE(p.HasKey("KEY_GOLD")) << "read before the opening's second part";
        p.FinishOpening();
        p.FinishOpening(); // a second call does nothing
        EXPECT_EQ(p.GetInt("KEY_GOLD"), 1234);
        EXPECT_EQ(p.GetString("KEY_NAME"), "kim");
        p.SetInt("KEY_GOLD", 99);
        p.EndFrame();
        EXPECT_EQ(p.PendingChanges(), 0u);
    }
    EXPECT_EQ(SqlitePrefs(path).GetInt("KEY_GOLD"), 99);

    // Not a database: moved aside by the second part, a fresh store taken.
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        std::ofstream(path) << "this is no database, only text that fills the first page of the file";
    }
    SqlitePrefs damaged(path, SqlitePrefs::Opening::InTwoParts);
    damaged.FinishOpening();
    EXPECT_TRUE(damaged.FoundUnreadable());
    EXPECT_FALSE(damaged.UnreadableCopy().empty());
    EXPECT_TRUE(fs::exists(damaged.UnreadableCopy()));
    damaged.SetInt("KEY_GOLD", 5);
    damaged.EndFrame();
    EXPECT_EQ(damaged.PendingChanges(), 0u);
    fs::remove_all(dir);
}
