// The whole game on storage that cannot be written, through the real SQLite
// store with faults injected at SQLite's VFS layer: the record and the game
// come back from the store, the player plays on, hears once why nothing is
// saved, and everything waiting lands at the first save point that can write.
#include "StartupScenario.h"

#include "board/GameBlock.h"
#include "layouts/FeedbackLayout.h"
#include "platform/base/Context.h"
#include "platform/engine/Text.h"
#include "platform/storage/SqlitePrefs.h"
#include "platform/widgets/Button.h"
#include "record/SavedGameCodec.h"
#include "rules/Bot.h"
#include "screens/DailyBonusDay.h"
#include "screens/StorageNotice.h"
#include "support/DamagedStore.h"
#include "support/SqliteFaultVfs.h"
#include "tables/TableManager.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;
using SqliteFaultVfs::Fault;

namespace {

class StorageFaultScenario : public StartupScenario {
protected:
    void SetUp() override
    {
        StartupScenario::SetUp();
        char folder[] = "/tmp/bp-storage-scenario-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        dir = folder;
        path = (dir / "prefs.sqlite").string();
        // What an earlier run left: gold, a best score, today's bonus taken.
        SqlitePrefs seed(path);
        seed.SetInt(DataManager::KEY_GOLD, 1600);
        seed.SetString(DataManager::KEY_SCORE_BEST, "32262");
        seed.SetInt(DataManager::KEY_GET_GAME_STATE, static_cast<int>(GAME_STATE::NEW_GAME));
        seed.SetInt(DataManager::KEY_GET_DAILY_TIME, DailyBonusDay::Today());
    }
    void TearDown() override
    {
        SqliteFaultVfs::Uninstall();
        fs::remove_all(dir);
    }

    StorageNotice* Notice()
    {
        Node* node = driver.Find("StorageNotice");
        return node ? node->GetComponent<StorageNotice>() : nullptr;
    }
    std::string NoticeText(const char* child)
    {
        Node* layer = Notice() ? Notice()->Layer() : nullptr;
        Node* node = layer ? layer->Find(std::string("Card/") + child) : nullptr;
        Text* text = node ? node->GetComponent<Text>() : nullptr;
        return text ? text->text : "";
    }
    void TapOk()
    {
        Node* ok = Notice()->Layer()->Find("Card/Ok");
        ASSERT_NE(ok, nullptr);
        driver.Tap(ok->WorldPosition().XY());
        driver.Step(2);
    }

    // The block of `slot` dragged so that its anchor lands on cell (x, y).
    void DropBlock(int slot, int x, int y)
    {
        const Vector2 from { FeedbackLayout::kSlotX[slot], FeedbackLayout::kSlotY };
        const Vector2 finger { FeedbackLayout::kBoardOrigin.x + 78.0f * static_cast<float>(x),
            FeedbackLayout::kBoardOrigin.y + 78.0f * static_cast<float>(y) - GameBlock::kLiftAboveFinger };
        driver.Drag(from, finger, 4);
    }

    // One placement chosen by the bot, to the end of its turn.
    void PlayATurn()
    {
        GameManager& game = *GameManager::Instance();
        const auto move = Bot().ChooseMove(game.vexoManager);
        ASSERT_TRUE(move.has_value());
        const int puts = Record().m_put_count;
        DropBlock(move->slot, move->x, move->y);
        while (game.PendingTurns() > 0)
            driver.Step();
        driver.Step(2);
        ASSERT_EQ(Record().m_put_count, puts + 1);
    }

    // A value in the file, read past the store and past the fault.
    std::string OnDisk(const char* key)
    {
        sqlite3* db = nullptr;
        std::string out = "(none)";
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, "unix") == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr);
            sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(st) == SQLITE_ROW)
                out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return out;
    }

    fs::path dir;
    std::string path;
};

} // namespace

TEST_F(StorageFaultScenario, AReadOnlyFolderKeepsTheRecordTellsThePlayerOnceAndSavesEverythingWhenItCan)
{
    SqliteFaultVfs::Scope faults(Fault::ReadOnly);
    Context::Current().SetPrefs(std::make_unique<SqlitePrefs>(path));
    LaunchToTitle();

    // The record came from the store, not a blank profile.
    EXPECT_EQ(Record().m_gold, 1600);
    EXPECT_EQ(Record().m_score_best, 32262);
    // The player is told why, in their language.
    ASSERT_NE(Notice(), nullptr);
    EXPECT_EQ(Notice()->Shown(), StorageNotice::Topic::CannotSave);
    EXPECT_EQ(NoticeText("Message"), TableManager::Instance().language.dic_english.at("storage_read_only"));
    EXPECT_EQ(NoticeText("Title"), "Progress not saved");
    TapOk();
    EXPECT_EQ(Notice()->Shown(), StorageNotice::Topic::None);

    // Play goes on; the turn's save point finds the folder still closed and
    // the player is not told again.
    PressPlay();
    driver.AdvanceSeconds(1.5f); // the waiting blocks pop in
    PlayATurn();
    PlayATurn();
    EXPECT_EQ(Notice()->Shown(), StorageNotice::Topic::None);
    EXPECT_EQ(OnDisk(DataManager::KEY_PUT_COUNT), "(none)");
    EXPECT_EQ(OnDisk(DataManager::KEY_GOLD), "1600");

    // The folder opens: the next turn's save point writes all that waited,
    // the game in progress with it.
    SqliteFaultVfs::Set(Fault::None);
    PlayATurn();
    EXPECT_EQ(Prefs::Store().WriteProblem(), StorageProblem::None);
    EXPECT_EQ(OnDisk(DataManager::KEY_PUT_COUNT), "3");
    EXPECT_EQ(OnDisk(DataManager::KEY_SCORE_CURRENT), std::to_string(Record().m_score));
    EXPECT_EQ(OnDisk(DataManager::KEY_GET_GAME_STATE), std::to_string(static_cast<int>(GAME_STATE::PLAY_GAME_FIRST)));
    EXPECT_EQ(OnDisk(DataManager::KEY_MAP_TILE_DATA), Prefs::Store().GetString(DataManager::KEY_MAP_TILE_DATA));
    EXPECT_EQ(OnDisk(DataManager::KEY_BLOCK_DATA), Prefs::Store().GetString(DataManager::KEY_BLOCK_DATA));

    // A full disk later on is news again, and is told once.
    SqliteFaultVfs::Set(Fault::Full);
    PlayATurn();
    driver.Step(2);
    EXPECT_EQ(Notice()->Shown(), StorageNotice::Topic::CannotSave);
    EXPECT_EQ(Notice()->MessageKey(), "storage_disk_full");
    // Saving works again before the player closes it (the game is sent to
    // the background, a save point): the warning goes.
    SqliteFaultVfs::Set(Fault::None);
    driver.GetEngine().ApplicationPause(true);
    driver.GetEngine().ApplicationPause(false);
    driver.Step(2);
    EXPECT_EQ(Notice()->Shown(), StorageNotice::Topic::None);
    EXPECT_EQ(OnDisk(DataManager::KEY_PUT_COUNT), "4");
}

TEST_F(StorageFaultScenario, AStoreThatCannotBeReadIsToldOnceWithThePlaceOfItsCopy)
{
    {
        std::ofstream junk(path, std::ios::binary | std::ios::trunc);
        junk << std::string(5000, '?');
    }
    Context::Current().SetPrefs(std::make_unique<SqlitePrefs>(path));
    const std::string copy = Prefs::Store().UnreadableCopy();
    ASSERT_FALSE(copy.empty());
    LaunchToTitle();
    ASSERT_NE(Notice(), nullptr);
    EXPECT_EQ(Notice()->Shown(), StorageNotice::Topic::Unreadable);
    EXPECT_EQ(NoticeText("Path"), dir.string() + "/\n" + fs::path(copy).filename().string());
    EXPECT_EQ(NoticeText("Message"), TableManager::Instance().language.dic_english.at("storage_unreadable"));
    // The back key closes it, and it stays closed.
    driver.PressBack();
    driver.Step(2);
    EXPECT_EQ(Notice()->Shown(), StorageNotice::Topic::None);
    driver.AdvanceSeconds(1.0f);
    EXPECT_EQ(Notice()->Shown(), StorageNotice::Topic::None);
    EXPECT_TRUE(TitleShown());
}

TEST_F(StorageFaultScenario, ATurnThatRemovesALineReachesTheFileInOneCommitAtItsEnd)
{
    // A saved game one cell short of a full top row, three single cells
    // waiting: the drop fills the row, and the row goes 0.1 s later.
    {
        SqlitePrefs seed(path);
        DataManager::MapTileArray board {};
        for (int x = 0; x < DataManager::MAP_MAX; ++x)
            for (int y = 0; y < DataManager::MAP_MAX; ++y)
                board[x][y] = GameTileData { y == 0 && x < 7, x, y, TILE_TYPE::THREE };
        DataManager::WaitBlockArray slots {};
        for (auto& slot : slots)
            slot = GameBlockData { true, 1 };
        seed.SetInt(DataManager::KEY_GET_GAME_STATE, static_cast<int>(GAME_STATE::PLAY_GAME_FIRST));
        seed.SetInt(DataManager::KEY_PUT_COUNT, 7);
        seed.SetString(DataManager::KEY_SCORE_CURRENT, "70");
        seed.SetString(DataManager::KEY_MAP_TILE_DATA, SavedGameCodec::EncodeMapTiles(board));
        seed.SetString(DataManager::KEY_BLOCK_DATA, SavedGameCodec::EncodeWaitBlocks(slots));
    }
    Context::Current().SetPrefs(std::make_unique<SqlitePrefs>(path));
    LaunchToTitle();
    PressPlay();
    driver.AdvanceSeconds(1.5f);
    const std::string boardBefore = OnDisk(DataManager::KEY_MAP_TILE_DATA);

    // The bot takes the row, as any player would.
    GameManager& game = *GameManager::Instance();
    const auto move = Bot().ChooseMove(game.vexoManager);
    ASSERT_TRUE(move.has_value());
    DropBlock(move->slot, move->x, move->y);
    ASSERT_GT(game.PendingTurns(), 0) << "the drop removed no line";
    int framesInTurn = 0;
    while (game.PendingTurns() > 0) {
        // The count has risen in the record, but the file still holds the
        // turn before as a whole.
        EXPECT_EQ(Record().m_put_count, 8);
        EXPECT_EQ(OnDisk(DataManager::KEY_PUT_COUNT), "7");
        EXPECT_EQ(OnDisk(DataManager::KEY_SCORE_CURRENT), "70");
        EXPECT_EQ(OnDisk(DataManager::KEY_MAP_TILE_DATA), boardBefore);
        driver.Step();
        ++framesInTurn;
    }
    EXPECT_GT(framesInTurn, 3);
    EXPECT_EQ(OnDisk(DataManager::KEY_PUT_COUNT), "8");
    EXPECT_GT(Record().m_score, 70);
    EXPECT_EQ(OnDisk(DataManager::KEY_SCORE_CURRENT), std::to_string(Record().m_score));
    EXPECT_EQ(OnDisk(DataManager::KEY_MAP_TILE_DATA), Prefs::Store().GetString(DataManager::KEY_MAP_TILE_DATA));
    EXPECT_EQ(OnDisk(DataManager::KEY_BLOCK_DATA), Prefs::Store().GetString(DataManager::KEY_BLOCK_DATA));
    // The row went: the stored board is empty again.
    EXPECT_EQ(game.vexoManager.mapManager.Occupancy(), 0u);
}

TEST_F(StorageFaultScenario, ADamagedStoreIsRepairedAndThePlayerIsToldOnceWhereTheOldCopyIs)
{
    ASSERT_TRUE(DamagedStore::WreckKeyIndex(path));
    Context::Current().SetPrefs(std::make_unique<SqlitePrefs>(path));
    const std::string copy = Prefs::Store().DamagedCopy();
    ASSERT_FALSE(copy.empty());
    LaunchToTitle();
    // The record came through the repair.
    EXPECT_EQ(Record().m_gold, 1600);
    EXPECT_EQ(Record().m_score_best, 32262);
    ASSERT_NE(Notice(), nullptr);
    EXPECT_EQ(Notice()->Shown(), StorageNotice::Topic::Repaired);
    EXPECT_EQ(NoticeText("Title"), "Saved progress repaired");
    EXPECT_EQ(NoticeText("Message"), TableManager::Instance().language.dic_english.at("storage_repaired"));
    EXPECT_EQ(NoticeText("Path"), dir.string() + "/\n" + fs::path(copy).filename().string());
    TapOk();
    EXPECT_EQ(Notice()->Shown(), StorageNotice::Topic::None);
    driver.AdvanceSeconds(1.0f);
    EXPECT_EQ(Notice()->Shown(), StorageNotice::Topic::None);
    // Play saves as usual.
    PressPlay();
    driver.AdvanceSeconds(1.5f);
    PlayATurn();
    EXPECT_EQ(Prefs::Store().WriteProblem(), StorageProblem::None);
    EXPECT_EQ(OnDisk(DataManager::KEY_PUT_COUNT), "1");
}
