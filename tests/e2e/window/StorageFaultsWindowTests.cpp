// The real executable on data folders whose storage lets it down: a store
// that is no database, a folder mounted read-only, a full disk. Only real
// files show these (the in-process tests inject SQLite faults instead); the
// mounted cases need the right to mount a small tmpfs and are skipped where
// it is missing.
#include "ChildProcess.h"
#include "GameRun.h"
#include "Picture.h"
#include "support/TmpfsMount.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The notice's card, in design units, and the title screen around it.
constexpr Vector2 kCardCentre { 0.0f, 60.0f };
constexpr Vector2 kCardSize { 560.0f, 420.0f };
// The title and the message on a card without a place.
constexpr Vector2 kWordsCentre { 0.0f, 165.0f };
constexpr Vector2 kWordsSize { 540.0f, 260.0f };

int Occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A store as a previous run left it: the gold, the best score, a state.
void SeedStore(const std::string& path, int gold, const std::string& best)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const std::string sql = "PRAGMA journal_mode=WAL;"
                            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                            "INSERT INTO prefs VALUES('KEY_GOLD', 0, "
        + std::to_string(gold) + "), ('KEY_SCORE_BEST', 2, '" + best
        + "'), ('KEY_GET_GAME_STATE', 0, 2), ('KEY_GET_LANGUAGE', 0, 10);";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A shot with the notice up, its button tapped `taps` times (one notice
// after another, each shot as "notice-N" before its tap from the second
// on), a shot once all are closed.
std::string Script(const std::string& folder, Vector2 ok, int taps)
{
    std::ostringstream text;
    text << "at 4.6 shot notice\n";
    for (int i = 0; i < taps; ++i) {
        if (i > 0)
            text << "at " << 4.6 + 0.7 * i << " shot notice-" << i + 1 << "\n";
        text << "at " << 4.8 + 0.7 * i << " tap " << ok.x << ' ' << ok.y << "\n";
    }
    text << "at " << 5.5 + 0.7 * (taps - 1) << " shot closed\n"
         << "quit\n";
    return WriteFile(folder, "script.txt", text.str());
}

struct GameRunResult {
    ChildResult result;
    std::string shots;
};

GameRunResult RunGame(const std::string& data, Vector2 ok, int taps = 1)
{
    GameRunResult run;
    run.shots = TempFolder("bp-storage-shots");
    const std::string script = Script(run.shots, ok, taps);
    run.result = RunChild({ BP_GAME_EXE, "--data-dir", data, "--script", script, "--screenshot-dir", run.shots,
                              "--fixed-dt", "0.02", "--country", "US" },
        GameEnvironment(), 90.0);
    return run;
}

// The card was on the first shot and gone from the second.
void ExpectNoticeShownThenClosed(const GameRunResult& run)
{
    const auto notice = Picture::Load(run.shots + "/notice.png");
    const auto closed = Picture::Load(run.shots + "/closed.png");
    ASSERT_TRUE(notice && closed);
    EXPECT_GT(notice->BrightnessSpread(), 10.0f) << "the screenshot is blank";
    EXPECT_GT(notice->Difference(*closed, kCardCentre, kCardSize), 20.0f) << "no notice came and went";
}

} // namespace

TEST(StorageFaults, AStoreThatIsNoDatabaseIsMovedAsideAFreshOneStartsAndThePlayerIsToldOnce)
{
    const std::string data = TempFolder("bp-storage-unreadable");
    const std::string junk = std::string("this was never a database\n") + std::string(6000, '#');
    std::ofstream(data + "/prefs.sqlite", std::ios::binary) << junk;
    std::ofstream(data + "/prefs.sqlite-wal", std::ios::binary) << "its journal";

    // The card of the unreadable store holds the copy's place; its button
    // sits lower.
    const GameRunResult first = RunGame(data, { 0.0f, -165.0f });
    ASSERT_EQ(first.result.exitCode, 0) << first.result.output;
    ExpectNoticeShownThenClosed(first);

    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(data))
        if (std::regex_match(entry.path().filename().string(), std::regex(R"(prefs-unreadable-\d{8}-\d{6}\.sqlite)")))
            copies.push_back(entry.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadAll(copies[0]), junk);
    EXPECT_EQ(ReadAll(copies[0].string() + "-wal"), "its journal");
    const std::string log = ReadAll(data + "/game.log");
    EXPECT_NE(log.find("cannot be read (file is not a database); it was moved to " + copies[0].string()), std::string::npos)
        << log;

    // The fresh store holds what the first run saved; the next start finds
    // nothing to move and says nothing.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((data + "/prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    const GameRunResult second = RunGame(data, { 0.0f, -165.0f });
    ASSERT_EQ(second.result.exitCode, 0) << second.result.output;
    EXPECT_EQ(second.result.output.find("cannot be read"), std::string::npos) << second.result.output;
    const auto notice = Picture::Load(second.shots + "/notice.png");
    const auto closed = Picture::Load(second.shots + "/closed.png");
    ASSERT_TRUE(notice && closed);
    EXPECT_LT(notice->Difference(*closed, kCardCentre, kCardSize), 20.0f) << "a notice with nothing to tell";
    fs::remove_all(data);
    fs::remove_all(first.shots);
    fs::remove_all(second.shots);
}

TEST(StorageFaults, AReadOnlyFolderIsReadPlayedOnAndLeftAsItWas)
{
    TmpfsMount mount("2m");
    if (!mount.Ok())
        GTEST_SKIP() << "no right to mount a tmpfs here";
    const std::string store = mount.Folder() + "/prefs.sqlite";
    SeedStore(store, 1600, "32262");
    const std::string before = ReadAll(store);
    ASSERT_TRUE(mount.RemountReadOnly());

    const GameRunResult run = RunGame(mount.Folder(), { 0.0f, -95.0f });
    ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
    ExpectNoticeShownThenClosed(run);
    const std::string& out = run.result.output;
    EXPECT_NE(out.find("the data folder is read-only"), std::string::npos) << out;
    EXPECT_NE(out.find("opened read-only (4 values)"), std::string::npos) << out;
    // The record was read, not replaced by a blank one.
    EXPECT_EQ(out.find("Stored KEY_"), std::string::npos) << out;
    EXPECT_EQ(ReadAll(store), before);
    fs::remove_all(run.shots);
}

TEST(StorageFaults, AFullDiskKeepsTheStoreWholeAndTellsThePlayer)
{
    TmpfsMount mount("1m");
    if (!mount.Ok())
        GTEST_SKIP() << "no right to mount a tmpfs here";
    const std::string store = mount.Folder() + "/prefs.sqlite";
    SeedStore(store, 1600, "32262");
    // Fill what is left of the disk.
    {
        std::ofstream filler(mount.Folder() + "/filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())))
            ;
    }

    const GameRunResult run = RunGame(mount.Folder(), { 0.0f, -95.0f });
    ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
    ExpectNoticeShownThenClosed(run);
    EXPECT_NE(run.result.output.find("the disk is full"), std::string::npos) << run.result.output;

    // Nothing was half-written: the file is sound and holds the old values
    // (read with room on the disk again, as SQLite wants for its index).
    fs::remove(mount.Folder() + "/filler");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
    sqlite3_finalize(st);
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'KEY_SCORE_BEST'", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "32262");
    sqlite3_finalize(st);
    sqlite3_close(db);
    fs::remove_all(run.shots);
}

TEST(StorageFaults, AnUnreadableStoreInAReadOnlyFolderIsLeftInPlaceAndBothTroublesAreTold)
{
    TmpfsMount mount("1m");
    if (!mount.Ok())
        GTEST_SKIP() << "no right to mount a tmpfs here";
    const std::string store = mount.Folder() + "/prefs.sqlite";
    std::ofstream(store, std::ios::binary) << std::string(5000, '%');
    ASSERT_TRUE(mount.RemountReadOnly());

    // First that the old progress could not be read, then that nothing can
    // be saved; both cards without a place, so their buttons sit alike.
    const GameRunResult run = RunGame(mount.Folder(), { 0.0f, -95.0f }, 2);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
    ExpectNoticeShownThenClosed(run);
    // The second card came when the first was closed, with other words.
    const auto first = Picture::Load(run.shots + "/notice.png");
    const auto second = Picture::Load(run.shots + "/notice-2.png");
    const auto closed = Picture::Load(run.shots + "/closed.png");
    ASSERT_TRUE(first && second && closed);
    EXPECT_GT(second->Difference(*closed, kCardCentre, kCardSize), 20.0f) << "no second notice";
    EXPECT_GT(second->Difference(*first, kWordsCentre, kWordsSize), 3.0f) << "the same notice twice";

    // Each trouble is logged once, whatever the save points tried.
    const std::string& out = run.result.output;
    EXPECT_EQ(Occurrences(out, "cannot be read (file is not a database) and cannot be moved aside"), 1) << out;
    EXPECT_EQ(Occurrences(out, "the data folder is read-only"), 1) << out;
    // Play went on from defaults: nothing stored was taken for a value.
    EXPECT_EQ(out.find("Stored KEY_"), std::string::npos) << out;
    EXPECT_EQ(ReadAll(store), std::string(5000, '%'));
    EXPECT_EQ(std::distance(fs::directory_iterator(mount.Folder()), fs::directory_iterator {}), 1)
        << "something was written beside the store";
    fs::remove_all(run.shots);
}
