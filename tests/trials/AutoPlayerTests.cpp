/*
 * Lets the automatic player run the game from launch and checks what it does at a first launch in
 * different countries, at the offer to continue a stuck game, at the quit question and at the
 * storage notice. A test that needs stored state writes it to Prefs before Launch, since the game
 * starts from it, and hooks its callbacks to the player afterwards. PlayUntil then moves the game
 * on until a condition holds or the time limit is reached. The outcome is read from the Record,
 * the player's Figures and the collected callbacks.
 */
#include "TrialScenario.h"

#include "board/GameBlockManager.h"
#include "game/GameManager.h"
#include "platform/base/Context.h"
#include "platform/base/MemoryPrefs.h"
#include "platform/base/Prefs.h"
#include "record/SavedGameCodec.h"
#include "rules/MapManager.h"
#include "screens/DailyBonusDay.h"
#include "screens/PopupRelay.h"
#include "screens/StorageNotice.h"
#include "screens/TermsManager.h"
#include "screens/UIManager.h"
#include "tables/TableManager.h"
#include "tutorial/Tutorial.h"

#include <ostream>
#include <vector>

namespace {

struct FirstLaunchCase {
    const char* country;
    const char* termsKey; // the consent answer the screen stores, or null
};

// GoogleTest finds this overload by argument-dependent lookup and prints the country in its
// messages instead of the raw bytes of the struct.
void PrintTo(const FirstLaunchCase& c, std::ostream* out) { *out << c.country; }

class AutoPlayerFirstLaunch : public TrialScenario, public testing::WithParamInterface<FirstLaunchCase> {};

// Block 35 is the 3 x 3 square: it fits nowhere on a checkerboard.
constexpr int kSquareBlock = 35;

// A saved game on which nothing fits, so the game ends the moment it is
// resumed from the title.
void StoreStuckGame(int gold)
{
    DataManager::MapTileArray board {};
    // Neighbouring cells differ, so a 3 x 3 area holds four or five filled cells. No row or column
    // is full either, so nothing can clear and make room.
    for (int x = 0; x < DataManager::MAP_MAX; ++x)
        for (int y = 0; y < DataManager::MAP_MAX; ++y)
            board[x][y] = GameTileData { (x + y) % 2 == 0, x, y, TILE_TYPE::THREE };
    DataManager::WaitBlockArray slots {};
    // Every waiting slot gets the square, since one smaller block could still fit and keep the
    // game going.
    for (auto& slot : slots)
        slot = GameBlockData { true, kSquareBlock };
    Prefs& prefs = Prefs::Store();
    prefs.SetInt(DataManager::KEY_GET_LANGUAGE, static_cast<int>(SystemLanguage::English));
    // This is the state of a game not yet continued; paying for the offer moves it on to
    // PLAY_GAME_SECOND.
    prefs.SetInt(DataManager::KEY_GET_GAME_STATE, static_cast<int>(GAME_STATE::PLAY_GAME_FIRST));
    prefs.SetInt(DataManager::KEY_GOLD, gold);
    prefs.SetString(DataManager::KEY_SCORE_CURRENT, "1234");
    prefs.SetInt(DataManager::KEY_PUT_COUNT, 40);
    prefs.SetString(DataManager::KEY_MAP_TILE_DATA, SavedGameCodec::EncodeMapTiles(board));
    prefs.SetString(DataManager::KEY_BLOCK_DATA, SavedGameCodec::EncodeWaitBlocks(slots));
    // No daily gold today: the offer is decided on the stored gold alone.
    prefs.SetInt(DataManager::KEY_GET_DAILY_TIME, DailyBonusDay::Today());
}

// The board a drop must leave, worked out cell by cell with the engine's
// own grid operations.
std::uint64_t BoardAfterDrop(std::uint64_t before, const AutoPlayer::Placement& drop)
{
    MapManager map;
    map.Init(TableManager::Instance().map_max_X, TableManager::Instance().map_max_Y);
    // Each cell is one bit, at x * MAX_SIDE + y; with a side of 8, cell (2, 3) would be bit 19.
    // The layout has to match that of Occupancy, because a board reported after one drop is passed
    // in as the start of the next.
    for (int x = 0; x < map.maxX; ++x)
        for (int y = 0; y < map.maxY; ++y)
            if ((before >> (x * MapManager::MAX_SIDE + y)) & 1u)
                map.TileAddMap(x, y);
    // Block indexes start at 1, so block 35 is at position 34. An index of 0 would wrap to a huge
    // position, and at() would throw.
    const auto& shape = TableManager::Instance().block.blocks.at(static_cast<std::size_t>(drop.blockIndex - 1))->tile;
    // A drop that does not fit leaves the board as it was.
    if (!map.IsEnableBlock(shape, drop.x, drop.y))
        return before;
    map.TileAddMap(shape, drop.x, drop.y);
    // Full lines are collected in both directions before any is removed. Clearing a full column
    // first would take a cell out of each row, and a row completed by the same drop would no
    // longer count as full.
    std::vector<int> columns, rows;
    for (int x = 0; x < map.maxX; ++x)
        if (map.IsLineFull(LINE_DIRECTION::VERTICAL, x))
            columns.push_back(x);
    for (int y = 0; y < map.maxY; ++y)
        if (map.IsLineFull(LINE_DIRECTION::HORIZONTAL, y))
            rows.push_back(y);
    for (int x : columns)
        map.RemoveLine(LINE_DIRECTION::VERTICAL, x);
    for (int y : rows)
        map.RemoveLine(LINE_DIRECTION::HORIZONTAL, y);
    return map.Occupancy();
}

} // namespace

TEST_P(AutoPlayerFirstLaunch, AnswersConsentPlaysTheGuidedGameAndLandsEveryBlockOnTheBotsCell)
{
    const FirstLaunchCase& c = GetParam();
    Launch(c.country);
    std::vector<AutoPlayer::Placement> drops;
    player->onPlacement = [&](const AutoPlayer::Placement& p) { drops.push_back(p); };

    ASSERT_TRUE(PlayUntil([&] { return Record().m_game_state == GAME_STATE::PLAY_GAME_FIRST; }, 40.0))
        << "state " << static_cast<int>(Record().m_game_state) << ", scene " << driver.GetEngine().ActiveSceneName();
    // For KR and DE the stored answer must be 1. The US case has a null key, so no answer is
    // looked up.
    if (c.termsKey) {
        EXPECT_EQ(Prefs::Store().GetInt(c.termsKey), 1);
    }
    EXPECT_EQ(Figures().tutorialSteps, 3);
    // The lesson's score: a point per cell and one cleared row.
    EXPECT_EQ(Record().m_score, 21);

    constexpr std::size_t kMoves = 12;
    // The three guided drops are recorded as well, so this waits for 3 + 12 = 15.
    ASSERT_TRUE(PlayUntil([&] { return drops.size() >= 3 + kMoves; }, 60.0));
    ASSERT_EQ(Figures().missed, 0) << FirstError();
    // Each drop left the board that the block at the bot's cell makes, by
    // the engine's own line rules, from the board the drop before it left.
    std::uint64_t board = 0;
    for (std::size_t i = 0; i < drops.size(); ++i) {
        SCOPED_TRACE("drop " + std::to_string(i));
        const AutoPlayer::Placement& drop = drops[i];
        EXPECT_EQ(drop.tutorial, i < 3);
        if (drop.tutorial) {
            const auto& step = Tutorial::STEPS[i];
            EXPECT_EQ(drop.slot, step.slot);
            EXPECT_EQ(drop.x, step.targetX);
            EXPECT_EQ(drop.y, step.targetY);
        }
        EXPECT_TRUE(drop.landed);
        EXPECT_EQ(drop.actual, BoardAfterDrop(board, drop));
        // The next drop is judged from the board that was really left, not from the expected one,
        // so one wrong drop does not make all later ones fail.
        board = drop.actual;
    }
    // Guided drops are not counted in the record: 15 drops give a count of 12.
    EXPECT_EQ(Record().m_put_count, static_cast<int>(drops.size()) - 3);
    EXPECT_EQ(FirstError(), "");
}

INSTANTIATE_TEST_SUITE_P(Countries, AutoPlayerFirstLaunch,
    testing::Values(FirstLaunchCase { "KR", TermsManager::m_keyTermsKR }, FirstLaunchCase { "DE", TermsManager::m_keyTermsEU },
        FirstLaunchCase { "US", nullptr }),
    [](const auto& info) { return std::string(info.param.country); });

namespace {

// `name` becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores. `continues` tells which of the two outcomes the gold must lead to.
struct OfferCase {
    const char* name;
    int gold;
    bool continues;
};

void PrintTo(const OfferCase& c, std::ostream* out) { *out << c.name; }

class AutoPlayerContinueOffer : public TrialScenario, public testing::WithParamInterface<OfferCase> {};

} // namespace

TEST_P(AutoPlayerContinueOffer, PaysGoldWhenItHasThePriceAndOtherwiseDeclinesAndPlaysAgain)
{
    const OfferCase& c = GetParam();
    StoreStuckGame(c.gold);
    Launch("US");
    std::vector<long long> finished;
    // The stored game is already in PLAY_GAME_FIRST, so that state alone cannot tell a new game
    // from the stuck one. A score collected here proves that the old game has ended.
    player->onGameFinished = [&](long long score) { finished.push_back(score); };

    if (c.continues) {
        // The board is cleared, the score and the blocks stay, and play goes on.
        ASSERT_TRUE(PlayUntil([&] { return Record().m_game_state == GAME_STATE::PLAY_GAME_SECOND; }, 30.0));
        EXPECT_EQ(Record().m_gold, c.gold - PopupRelay::RELAY_PRICE);
        EXPECT_EQ(Record().m_score, 1234);
        EXPECT_EQ(Figures().continuesForGold, 1);
        EXPECT_EQ(Figures().offersDeclined, 0);
        ASSERT_TRUE(PlayUntil([&] { return Figures().placements >= 2; }, 20.0));
        // The stored count of 40 goes on to 42 after two placements, whereas a new game after
        // declining starts from 0 and reaches 2.
        EXPECT_EQ(Record().m_put_count, 42);
    } else {
        // The result comes, then a new game from nothing.
        ASSERT_TRUE(PlayUntil([&] { return !finished.empty() && Record().m_game_state == GAME_STATE::PLAY_GAME_FIRST; }, 40.0));
        EXPECT_EQ(finished, (std::vector<long long> { 1234 }));
        EXPECT_EQ(Record().m_gold, c.gold);
        EXPECT_EQ(Record().m_score_best, 1234);
        EXPECT_EQ(Figures().offersDeclined, 1);
        EXPECT_EQ(Figures().continuesForGold, 0);
        ASSERT_TRUE(PlayUntil([&] { return Figures().placements >= 2; }, 20.0));
        EXPECT_EQ(Record().m_put_count, 2);
    }
    EXPECT_EQ(Figures().missed, 0);
    EXPECT_EQ(FirstError(), "");
}

// The cases sit on both sides of the limit: gold equal to the price is enough and leaves 0, and
// one less is not.
INSTANTIATE_TEST_SUITE_P(Gold, AutoPlayerContinueOffer,
    testing::Values(OfferCase { "ExactlyThePrice", PopupRelay::RELAY_PRICE, true },
        OfferCase { "OneShortOfThePrice", PopupRelay::RELAY_PRICE - 1, false }, OfferCase { "None", 0, false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrialScenario, LeavesTheQuitQuestionToThePersonWhoAskedIt)
{
    // Past the guided game, where the back key asks whether to quit.
    Prefs& prefs = Prefs::Store();
    prefs.SetInt(DataManager::KEY_GET_GAME_STATE, static_cast<int>(GAME_STATE::NEW_GAME));
    prefs.SetInt(DataManager::KEY_GET_DAILY_TIME, DailyBonusDay::Today());
    Launch("US");
    // The search is repeated on each poll, because the manager may not exist yet right after
    // launch. The pointer found last is used again below.
    UIManager* ui = nullptr;
    ASSERT_TRUE(PlayUntil(
        [&] {
            ui = driver.GetEngine().FindObjectOfType<UIManager>();
            return ui && ui->IsOpenPopupByType(POPUP_TYPE::POPUP_TITLE);
        },
        10.0));
    driver.PressBack();
    ASSERT_TRUE(ui->IsOpenPopupByType(POPUP_TYPE::POPUP_QUIT));

    // Here the time limit is meant to run out: the popup must stay open throughout, with the
    // player running but not tapping.
    ASSERT_FALSE(PlayUntil([&] { return !ui->IsOpenPopupByType(POPUP_TYPE::POPUP_QUIT); }, 5.0));
    EXPECT_EQ(Figures().taps, 0);
    EXPECT_FALSE(driver.GetEngine().QuitRequested());
    EXPECT_EQ(Record().m_game_state, GAME_STATE::NEW_GAME);
}

namespace {

// Storage that refuses every write, as a read-only data folder does.
class ReadOnlyPrefs : public MemoryPrefs {
public:
    // Only the reported problem is overridden. Values are still set and read through MemoryPrefs,
    // so the state the test stores is there at launch.
    StorageProblem WriteProblem() const override { return StorageProblem::ReadOnly; }
};

} // namespace

TEST_F(TrialScenario, ClosesTheStorageNoticeAsAPlayerWouldAndPlaysOn)
{
    // The store is replaced before Prefs::Store is called, so that the values below go into the
    // one the game will read.
    Context::Current().SetPrefs(std::make_unique<ReadOnlyPrefs>());
    Prefs& prefs = Prefs::Store();
    prefs.SetInt(DataManager::KEY_GET_GAME_STATE, static_cast<int>(GAME_STATE::NEW_GAME));
    prefs.SetInt(DataManager::KEY_GET_DAILY_TIME, DailyBonusDay::Today());
    Launch("US");
    StorageNotice* notice = nullptr;
    // The notice must first be seen open; otherwise finding it closed at the end could mean that
    // it never appeared.
    ASSERT_TRUE(PlayUntil(
        [&] {
            notice = driver.GetEngine().FindObjectOfType<StorageNotice>();
            return notice && notice->Shown() == StorageNotice::Topic::CannotSave;
        },
        10.0));

    ASSERT_TRUE(PlayUntil([&] { return Figures().placements >= 3; }, 30.0)) << FirstError();
    EXPECT_EQ(notice->Shown(), StorageNotice::Topic::None);
    // The log line shows that the player's own tap closed the notice.
    EXPECT_TRUE(Log::Contains("Autoplay: tap the storage notice's OK"));
    EXPECT_EQ(Figures().missed, 0);
}
