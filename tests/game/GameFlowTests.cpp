// The game controller's states through the main scene: the end of a game,
// the continue, resuming a saved game, the idle hint and the background.

#include "game/MainSceneFixture.h"

#include "feedback/Haptics.h"
#include "layouts/PopupEndGameTemplate.h"
#include "platform/base/Device.h"
#include "platform/base/Log.h"
#include "platform/base/Prefs.h"
#include "platform/base/Random.h"

namespace {

class GameFlow : public MainSceneFixture {};

// Two empty cells in every row and column, none next to another: only a
// single cell fits, and it completes no line.
std::vector<std::string> ScatteredHoles()
{
    // The first string is the top row, hence the index 7 - y. Row 0 has holes in columns 0 and 4,
    // row 1 in 3 and 7, row 2 in 6 and 2, and row 3 in 1 and 5; rows 4 to 7 repeat these pairs.
    // Filling one hole always leaves another in its row and its column.
    std::vector<std::string> rows(8, "00000000");
    for (int y = 0; y < 8; ++y) {
        rows[static_cast<std::size_t>(7 - y)][static_cast<std::size_t>((3 * y) % 8)] = '.';
        rows[static_cast<std::size_t>(7 - y)][static_cast<std::size_t>((3 * y + 4) % 8)] = '.';
    }
    return rows;
}

// Every draw takes the last eligible spawn entry: the 2 x 3 block, which
// fits on no scattered board.
void DrawLargeBlocks()
{
    // Install this after StartScene and before the drop, so that it steers the refill of the
    // emptied slot and not the loading of the scene.
    Random::SetSource([](int /*min*/, int maxExclusive) { return maxExclusive - 1; });
}

// These are indices into the block table, the same numbers that GetTableBlockData()->index
// reports.
constexpr int kSingle = 1;
constexpr int kSquare3 = 35;

// One run of the test: the state the game is played in, the state it must end in, and how often
// the game over sound is expected. The sound belongs to the first ending only; a game that ends
// after its continue stays silent.
struct EndCase {
    GAME_STATE playing;
    GAME_STATE ended;
    int gameOverSounds;
};

class RunningOutOfMoves : public MainSceneFixture, public ::testing::WithParamInterface<EndCase> {};

} // namespace

TEST_P(RunningOutOfMoves, EndsTheGameAndOpensTheEndOfGamePopup)
{
    const EndCase c = GetParam();
    SaveBoard(ScatteredHoles());
    SaveSlots(kSingle, kSquare3, kSquare3);
    StartScene(c.playing);
    ASSERT_EQ(Data().m_game_state, c.playing);
    DrawLargeBlocks();

    // The single cell fills the hole at (0, 0) without completing a line. What remains are two 3 x
    // 3 squares and a freshly drawn large block, and none of them fits into separate holes.
    Drop(0, 0, 0);

    EXPECT_EQ(Data().m_game_state, c.ended);
    EXPECT_EQ(Played("game_over"), c.gameOverSounds);
    EXPECT_TRUE(UI().IsOpenPopupByType(POPUP_TYPE::POPUP_ENDGAME));
    EXPECT_TRUE(UI().m_trans_back->ActiveSelf());
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_FALSE(Blocks().GetBlock(slot)->m_isEnablePut) << "slot " << slot << " is shown greyed";
    // A greyed block cannot be picked up.
    driver->PointerDown(SlotWorld(1));
    // An index of -1 means that no block is held.
    EXPECT_EQ(Game().m_selectBlockIndex, -1);
    driver->PointerUp(SlotWorld(1));
}

INSTANTIATE_TEST_SUITE_P(EachPlayState, RunningOutOfMoves,
    ::testing::Values(EndCase { GAME_STATE::PLAY_GAME_FIRST, GAME_STATE::END_GAME_FIRST, 1 },
        EndCase { GAME_STATE::PLAY_GAME_SECOND, GAME_STATE::END_GAME_SECOND, 0 }));

TEST_F(GameFlow, WithoutTheContinueAndResultPopupsAnEndedGameLeadsToANewGame)
{
    SaveBoard(ScatteredHoles());
    SaveSlots(kSingle, kSquare3, kSquare3);
    // A combo other than zero is saved first, so that the zero expected further down shows a real
    // reset.
    Data().SetCombo(2);
    StartScene(GAME_STATE::PLAY_GAME_FIRST);
    DrawLargeBlocks();
    Drop(0, 0, 0);
    ASSERT_EQ(Data().m_game_state, GAME_STATE::END_GAME_FIRST);
    // The forced draws are taken away before the new game deals its blocks.
    Random::SetSource(nullptr);

    // Once the end animation is over the popup closes by itself. This scene has no popup for the
    // continue offer, so the controller logs that and goes on to the result state.
    driver->AdvanceSeconds(kEndGameAnimationSeconds + 0.1f);
    EXPECT_FALSE(UI().IsOpenPopupByType(POPUP_TYPE::POPUP_ENDGAME));
    EXPECT_EQ(Data().m_game_state, GAME_STATE::RESULT);
    EXPECT_TRUE(Log::Contains("no continue offer popup"));

    // The screen goes black and clears again, and a fresh game is on.
    driver->AdvanceSeconds(2.2f);
    EXPECT_EQ(Data().m_game_state, GAME_STATE::PLAY_GAME_FIRST);
    EXPECT_EQ(Data().m_score, 0);
    EXPECT_EQ(Data().m_combo, 0);
    EXPECT_EQ(Data().m_put_count, 0);
    EXPECT_EQ(Grid(), std::vector<std::string>(8, "........"));
    // Grid() is the board the game reckons with and ShownBoard() the one made of tiles in the
    // scene, so both have to be empty and agree.
    EXPECT_EQ(ShownBoard(), Grid());
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_NE(Blocks().GetBlock(slot), nullptr);
}

TEST_F(GameFlow, TheContinueClearsTheBoardAndKeepsBlocksScoreAndMissions)
{
    SaveBoard(ScatteredHoles());
    SaveToken(1, 1, MISSION_TYPE::MULTIPLE, 3);
    SaveSlots(kSingle, kSquare3, kSquare3);
    Data().SetScore(4321);
    Data().SetCombo(2);
    Data().SetPutCount(17);
    Data().m_selected_mission.success_count = 1;
    StartScene(GAME_STATE::PLAY_GAME_FIRST);
    // Copies are taken once the scene has started, so the later comparisons are against the game
    // as it was loaded.
    const auto slots = Data().m_array_wait_block_data;
    const GameMissionData mission = Data().m_selected_mission;

    // What the continue offer does once it is paid.
    Data().SetGameState(GAME_STATE::RELAY_GAME);
    driver->AdvanceSeconds(0.6f);
    // The hammer has struck: the saved board and the tokens are gone at
    // once while the tiles still fade out.
    EXPECT_EQ(SavedBoard(), std::vector<std::string>(8, "........"));
    EXPECT_FALSE(Data().m_array_mission_tile_data[1][1].isEnable);
    EXPECT_EQ(Grid(), std::vector<std::string>(8, "........"));
    // The data is cleared ahead of the view: the grid is already empty here while tile objects
    // still exist. Code that runs during the fade must not judge the board by its tiles.
    EXPECT_GT(Map().TileCount(), 0);
    EXPECT_EQ(Data().m_game_state, GAME_STATE::RELAY_GAME);

    driver->AdvanceSeconds(1.2f);
    EXPECT_EQ(Data().m_game_state, GAME_STATE::PLAY_GAME_SECOND);
    EXPECT_EQ(Map().TileCount(), 0);
    EXPECT_EQ(Data().m_array_wait_block_data, slots);
    for (int slot = 0; slot < 3; ++slot) {
        ASSERT_NE(Blocks().GetBlock(slot), nullptr);
        EXPECT_EQ(Blocks().GetBlock(slot)->GetTableBlockData()->index, slots[static_cast<std::size_t>(slot)].index);
        EXPECT_TRUE(Blocks().GetBlock(slot)->m_isEnablePut);
    }
    EXPECT_EQ(Data().m_score, 4321);
    EXPECT_EQ(Data().m_combo, 2);
    EXPECT_EQ(Data().m_put_count, 17);
    // The token saved above was a multiplier of 3. A multiple still at 1 shows that clearing the
    // board did not count as collecting it.
    EXPECT_EQ(Data().m_score_multiple, 1) << "the token went back unpaid";
    EXPECT_EQ(Data().m_selected_mission.mission.index, mission.mission.index);
    EXPECT_EQ(Data().m_selected_mission.success_count, 1);
}

namespace {

struct ResumeCase {
    GAME_STATE saved;
};

class Resuming : public MainSceneFixture, public ::testing::WithParamInterface<ResumeCase> {};

// The first string is the top row, so its first character is tile (0, 7) with type 5, and the last
// character of the last string is tile (7, 0) with type 3. A dot is an empty cell.
const std::vector<std::string> kSavedBoard = {
    "5.......", "55......", "........", "...0....", "...00...", "......3.", "1.....33", "11....33",
};

} // namespace

TEST_P(Resuming, ASavedGameComesBackInItsPlayStateWithItsBoardAndBlocks)
{
    SaveBoard(kSavedBoard);
    SaveToken(6, 1, MISSION_TYPE::MULTIPLE, 2);
    SaveSlots(2, 17, 6);
    // The scene is not left to settle, because the fade check at the end needs the tiles while
    // they are still almost clear.
    StartScene(GetParam().saved, Settle::No);

    EXPECT_EQ(Data().m_game_state, GetParam().saved);
    std::vector<std::string> expected;
    for (const std::string& row : kSavedBoard) {
        // Grid() tells only filled from empty, so every digit becomes a mark: "55......" turns
        // into "##......". Two tile types are checked separately below.
        std::string marks;
        for (char c : row)
            marks += c == '.' ? '.' : '#';
        expected.push_back(marks);
    }
    EXPECT_EQ(Grid(), expected);
    EXPECT_EQ(ShownBoard(), expected);
    EXPECT_EQ(Map().GetTile(0, 7)->GetTileType(), static_cast<TILE_TYPE>(5));
    EXPECT_EQ(Map().GetTile(7, 0)->GetTileType(), static_cast<TILE_TYPE>(3));
    const int ids[3] = { 2, 17, 6 };
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(Blocks().GetBlock(slot)->GetTableBlockData()->index, ids[slot]);

    // The restored board fades in over a second.
    EXPECT_LT(Map().GetTile(0, 7)->img_tile->color.a, 0.2f);
    driver->AdvanceSeconds(1.05f);
    EXPECT_EQ(Map().GetTile(0, 7)->img_tile->color.a, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(EachPlayState, Resuming,
    ::testing::Values(ResumeCase { GAME_STATE::PLAY_GAME_FIRST }, ResumeCase { GAME_STATE::PLAY_GAME_SECOND }));

TEST_F(GameFlow, AResumedBoardOnWhichNothingFitsStillOffersTheContinue)
{
    SaveBoard(ScatteredHoles());
    SaveSlots(kSquare3, kSquare3, kSquare3);
    // Nothing is dropped in this test, so the end has to be found while the saved game is being
    // resumed.
    StartScene(GAME_STATE::PLAY_GAME_FIRST);
    EXPECT_EQ(Data().m_game_state, GAME_STATE::END_GAME_FIRST);
    EXPECT_TRUE(UI().IsOpenPopupByType(POPUP_TYPE::POPUP_ENDGAME));
}

TEST_F(GameFlow, TenIdleSecondsPulseAPlaceableBlockAndATouchStopsIt)
{
    SaveBoard(ScatteredHoles());
    SaveSlots(kSquare3, kSingle, kSquare3);
    StartScene();
    // Returns the first slot whose scale differs from one, or null when all are at rest. The cast
    // is needed because both return statements of the lambda must have the same type.
    auto pulsing = [&] {
        for (Node* slot : Blocks().m_trans_slots)
            if (slot->localScale != Vector3::One())
                return slot;
        return static_cast<Node*>(nullptr);
    };

    // A touch at nine seconds starts the count again.
    driver->AdvanceSeconds(9.0f);
    driver->PointerDown({ 0.0f, 700.0f });
    driver->PointerUp({ 0.0f, 700.0f });
    driver->AdvanceSeconds(9.0f);
    // Eighteen seconds have passed in all but only nine since the touch, so a hint here would mean
    // that the touch had not restarted the count.
    EXPECT_FALSE(Blocks().m_isblockSizeUpDown);

    driver->AdvanceSeconds(1.2f);
    ASSERT_TRUE(Blocks().m_isblockSizeUpDown);
    // A few frames let the scale move away from one, since the flag alone does not make the pulse
    // visible.
    driver->Step(10);
    // Only the single cell fits, so its slot is the one that pulses.
    EXPECT_EQ(pulsing(), Blocks().m_trans_slots[1]);
    EXPECT_GT(Blocks().m_trans_slots[1]->localScale.x, 1.0f);

    driver->PointerDown({ 0.0f, 700.0f });
    // Checked before the finger lifts: pressing down is enough to stop the pulse and put the slot
    // back to its normal size.
    EXPECT_EQ(pulsing(), nullptr);
    EXPECT_FALSE(Blocks().m_isblockSizeUpDown);
    driver->PointerUp({ 0.0f, 700.0f });
}

TEST_F(GameFlow, GoingToTheBackgroundWhileDraggingSendsTheBlockHomeAndSavesTheGame)
{
    SaveBoard(kSavedBoard);
    SaveSlots(2, 17, 6);
    StartScene();
    // StartScene needs the saved board, so the key is deleted only afterwards. Any text found
    // under it later must have been written by the pause.
    Prefs::Store().DeleteKey(DataManager::KEY_MAP_TILE_DATA);
    const auto grid = Grid();

    driver->PointerDown(SlotWorld(1));
    driver->PointerMove(FingerFor(3, 2));
    ASSERT_EQ(Game().m_selectBlockIndex, 1);
    driver->Pause(true);
    // The drag ends with the pause itself, not with the next pointer event, so the later move and
    // release have no block to act on.
    EXPECT_EQ(Game().m_selectBlockIndex, -1);
    EXPECT_NE(Prefs::Store().GetString(DataManager::KEY_MAP_TILE_DATA), "");
    driver->Pause(false);

    // The finger, still down, moves on and lets go: nothing is placed.
    driver->PointerMove(FingerFor(5, 1));
    driver->PointerUp(FingerFor(5, 1));
    // Gives the block time to finish its way home before its parent and position are compared.
    driver->AdvanceSeconds(0.4f);
    EXPECT_EQ(Grid(), grid);
    EXPECT_EQ(Data().m_put_count, 0);
    GameBlock* block = Blocks().GetBlock(1);
    EXPECT_EQ(block->GetNode()->Parent(), Blocks().m_trans_slots[1]);
    EXPECT_EQ(block->GetNode()->localPosition, Vector3 {});
    // Tiles at rest sit 78 units apart, so a table x of 1 means a local x of 78. A block still
    // laid out for dragging would miss this value.
    EXPECT_EQ(block->m_list_tiles[1]->GetNode()->localPosition.x, block->GetTableBlockData()->tile[1].x * 78.0f)
        << "the tiles are no longer spread";
}

namespace {

struct BuzzCase {
    const char* name;
    bool deviceCanVibrate;
    bool switchedOn;
    std::vector<std::vector<int>> expected;
};

class Buzzing : public MainSceneFixture, public ::testing::WithParamInterface<BuzzCase> {};

} // namespace

// A placement that completes the bottom row buzzes twice: a tap as the
// block lands and a pulse when the line goes; a placement that removes
// nothing buzzes once. Neither buzzes with the switch off or on a device
// that cannot vibrate.
TEST_P(Buzzing, ALandingAndARemovedLineBuzzOnlyWhereThePlayerAndTheDeviceAllowIt)
{
    Device& device = Device::Current();
    device.canVibrate = GetParam().deviceCanVibrate;
    device.vibrations.clear();
    Data().SetVibrationOnOff(GetParam().switchedOn);
    SaveBoard({ "........", "........", "........", "........", "........", "........", "........", "1111111." });
    SaveSlots(kSingle, kSingle, kSquare3);
    StartScene(GAME_STATE::PLAY_GAME_FIRST);

    Drop(0, 7, 0);
    driver->AdvanceSeconds(0.5f);
    ASSERT_EQ(Grid().back(), "........") << "the row went";
    Drop(1, 0, 7);
    driver->AdvanceSeconds(0.5f);
    EXPECT_EQ(device.vibrations, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Haptics, Buzzing,
    ::testing::Values(BuzzCase { "On", true, true, { Haptics::LandedPattern(), Haptics::LinesPattern(1, 1), Haptics::LandedPattern() } },
        BuzzCase { "SwitchedOff", true, false, {} }, BuzzCase { "NoVibrator", false, true, {} }),
    [](const ::testing::TestParamInfo<BuzzCase>& info) { return std::string(info.param.name); });

// The patterns grow with the lines removed at once and with the combo, and
// stay short enough not to drag on.
TEST(HapticPatterns, MoreLinesAndLongerCombosBuzzLongerWithinASecond)
{
    auto total = [](const std::vector<int>& pattern) {
        int sum = 0;
        for (int ms : pattern)
            sum += ms;
        return sum;
    };
    EXPECT_LT(total(Haptics::LandedPattern()), total(Haptics::LinesPattern(1, 1)));
    for (int lines = 1; lines < 4; ++lines)
        EXPECT_LT(total(Haptics::LinesPattern(lines, 1)), total(Haptics::LinesPattern(lines + 1, 1))) << lines;
    for (int combo = 1; combo < 6; ++combo)
        EXPECT_LT(total(Haptics::LinesPattern(2, combo)), total(Haptics::LinesPattern(2, combo + 1))) << combo;
    EXPECT_LE(total(Haptics::LinesPattern(6, 50)), 1000);
    EXPECT_LE(total(Haptics::GameOverPattern()), 1000);
}

namespace {

// A board where only single cells fit, and the one slot that still holds a
// single: the game must go on whichever slot that is (a test of the first
// slots alone would miss a check that stops early).
struct OnlyOneFits {
    int dropped; // the slot played this turn, refilled with a large block; -1: a resumed game
    int fits;    // the only slot whose block still fits
};

class OnlyOneSlotFits : public MainSceneFixture, public ::testing::WithParamInterface<OnlyOneFits> {};

} // namespace

TEST_P(OnlyOneSlotFits, TheGameGoesOnWithThatSlotTheOnlyOneToPickUp)
{
    const OnlyOneFits c = GetParam();
    int ids[3] = { kSquare3, kSquare3, kSquare3 };
    ids[c.fits] = kSingle;
    if (c.dropped >= 0)
        ids[c.dropped] = kSingle;
    SaveBoard(ScatteredHoles());
    SaveSlots(ids[0], ids[1], ids[2]);
    StartScene(GAME_STATE::PLAY_GAME_FIRST);
    if (c.dropped >= 0) {
        DrawLargeBlocks();
        Drop(c.dropped, 0, 0);
        ASSERT_EQ(Grid()[7][0], '#') << "the single was placed in the corner hole";
    }

    EXPECT_EQ(Data().m_game_state, GAME_STATE::PLAY_GAME_FIRST);
    EXPECT_FALSE(UI().IsOpenPopupByType(POPUP_TYPE::POPUP_ENDGAME));
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(Blocks().GetBlock(slot)->m_isEnablePut, slot == c.fits) << "slot " << slot;
}

INSTANTIATE_TEST_SUITE_P(EachSlot, OnlyOneSlotFits,
    ::testing::Values(OnlyOneFits { -1, 0 }, OnlyOneFits { -1, 1 }, OnlyOneFits { -1, 2 }, OnlyOneFits { 0, 1 },
        OnlyOneFits { 0, 2 }, OnlyOneFits { 1, 0 }, OnlyOneFits { 1, 2 }, OnlyOneFits { 2, 0 }, OnlyOneFits { 2, 1 }));
