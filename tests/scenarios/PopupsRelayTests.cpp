/*
 * Takes a game that has run out of moves to the continue offer and follows each way out of it:
 * paying, going through the shop, watching an ad, declining. A game that was already continued
 * gets no offer. The tests set the gold and the stuck board, start the scene, run out of moves and
 * then press buttons. The sums rest on a price of 600 and 200 gold for each ad watched.
 */
#include "PopupsScenario.h"

namespace {

using PopupsRelay = PopupsScenario;

const char* const kRelay = "PopupRelay";
const char* const kShop = "PopupShop";

TEST_F(PopupsRelay, RunningOutOfMovesOffersTheContinueWithTheGoldGrouped)
{
    Record().SetGold(12345);
    Record().UISetGold(12345);
    PrepareStuckGame(GAME_STATE::PLAY_GAME_FIRST, 800);
    StartScene();
    RunOutOfMoves();

    // The game waits in this state while the offer is open, and leaves it only when the player
    // pays, watches an ad or declines.
    EXPECT_EQ(Record().m_game_state, GAME_STATE::CHECK_RELAY);
    ASSERT_TRUE(IsShown(kRelay));
    EXPECT_EQ(TextOf("PopupRelay/Root/Gold/Value"), "12,345");
    EXPECT_EQ(TextOf("PopupRelay/Root/NoMoreMove"), "No more moves!");
    EXPECT_EQ(TextOf("PopupRelay/Root/BtnRelay/Caption"), "Continue");
}

TEST_F(PopupsRelay, ExactlyThePriceContinuesTheGameAndLeavesNoGold)
{
    // Equal to the price, the edge at which paying must still work: 600 less 600 leaves 0, and the
    // shop stays closed.
    Record().SetGold(600);
    Record().UISetGold(600);
    PrepareStuckGame(GAME_STATE::PLAY_GAME_FIRST, 800);
    StartScene();
    RunOutOfMoves();
    ASSERT_TRUE(IsShown(kRelay));

    Press("PopupRelay/Root/BtnRelay");
    EXPECT_EQ(Record().m_gold, 0);
    // The shown amount must follow the owned one at once, without waiting for an animation.
    EXPECT_EQ(Record().m_ui_gold, 0);
    EXPECT_EQ(Prefs::Store().GetInt(DataManager::KEY_GOLD, -1), 0);
    EXPECT_FALSE(IsShown(kRelay));
    EXPECT_FALSE(IsShown(kShop));

    // The hammer strikes, the board clears, and play goes on with the same
    // score and the three waiting squares, which now fit.
    driver.AdvanceSeconds(5.0f);
    // The state is the second stage, not the first, so the next time the moves run out no continue
    // is offered.
    EXPECT_EQ(Record().m_game_state, GAME_STATE::PLAY_GAME_SECOND);
    EXPECT_EQ(Record().m_score, 800);
    for (const auto& column : Record().m_array_map_tile_data)
        for (const GameTileData& cell : column)
            EXPECT_FALSE(cell.isEnable);
    for (const GameBlockData& slot : Record().m_array_wait_block_data)
        EXPECT_EQ(slot.index, kSquareBlock);
}

TEST_F(PopupsRelay, OneGoldShortOpensTheShopAboveTheOfferAndAnAdPaysAtOnce)
{
    // One below the price, so the button must take nothing and open the shop instead.
    Record().SetGold(599);
    Record().UISetGold(599);
    PrepareStuckGame(GAME_STATE::PLAY_GAME_FIRST, 800);
    StartScene();
    RunOutOfMoves();

    Press("PopupRelay/Root/BtnRelay");
    EXPECT_EQ(Record().m_gold, 599);
    // The state has not moved, so the offer is still valid when the shop closes.
    EXPECT_EQ(Record().m_game_state, GAME_STATE::CHECK_RELAY);
    ASSERT_TRUE(IsShown(kShop));
    ASSERT_TRUE(IsShown(kRelay));
    Node* shop = Find(kShop);
    // Popups are siblings layered by index, so the higher index puts the shop on top of the offer.
    EXPECT_GT(shop->GetSiblingIndex(), Find(kRelay)->GetSiblingIndex());
    EXPECT_EQ(TextOf("PopupShop/Root/Gold/Value"), "599");

    // Watched to the end: 200 gold, shown in the shop and in the offer
    // beneath without waiting for anything else.
    Press("PopupShop/Root/BtnShowAds");
    // Checked first because FinishReward expects an ad on the screen.
    ASSERT_TRUE(ads->IsShowingReward());
    driver.Step(2);
    ads->FinishReward(true);
    driver.Step(3);
    // 599 and 200 make 799, which is now enough for the price.
    EXPECT_EQ(Record().m_gold, 799);
    EXPECT_EQ(TextOf("PopupShop/Root/Gold/Value"), "799");
    EXPECT_EQ(TextOf("PopupRelay/Root/Gold/Value"), "799");
    EXPECT_TRUE(IsShown(kShop));

    // Closed early: no gold.
    Press("PopupShop/Root/BtnShowAds");
    driver.Step(2);
    ads->FinishReward(false);
    driver.Step(3);
    EXPECT_EQ(Record().m_gold, 799);

    // Back to the offer, which now takes the gold.
    Press("PopupShop/Root/BtnExit");
    EXPECT_FALSE(IsShown(kShop));
    Press("PopupRelay/Root/BtnRelay");
    // 799 less 600 leaves 199. The second ad was closed early and must not have added to it.
    EXPECT_EQ(Record().m_gold, 199);
    EXPECT_EQ(Record().m_game_state, GAME_STATE::RELAY_GAME);
}

TEST_F(PopupsRelay, AnAdWatchedToTheEndContinuesWithoutGold)
{
    // With no gold at all, the continue below can only have come from the ad.
    Record().SetGold(0);
    PrepareStuckGame(GAME_STATE::PLAY_GAME_FIRST, 800);
    StartScene();
    RunOutOfMoves();

    Press("PopupRelay/Root/BtnRelayAd");
    ASSERT_TRUE(ads->IsShowingReward());
    // The offer stays open while the ad runs, so an ad closed early would still leave the player a
    // choice.
    EXPECT_TRUE(IsShown(kRelay));
    driver.Step(2);
    ads->FinishReward(true);
    driver.Step(3);
    EXPECT_EQ(Record().m_game_state, GAME_STATE::RELAY_GAME);
    EXPECT_FALSE(IsShown(kRelay));
    EXPECT_EQ(Record().m_gold, 0);
}

TEST_F(PopupsRelay, TheAdButtonDoesNothingWhileNoAdIsLoaded)
{
    // Set before the scene starts, so the loads asked for at start-up fail as well.
    ads->fill = false;
    PrepareStuckGame(GAME_STATE::PLAY_GAME_FIRST, 800);
    StartScene();
    RunOutOfMoves();
    const std::size_t before = driver.Sounds().size();

    Press("PopupRelay/Root/BtnRelayAd");
    EXPECT_EQ(ads->rewardedShown, 0);
    EXPECT_TRUE(IsShown(kRelay));
    // A press without an ad makes no sound either, so the count has to stay the same.
    EXPECT_EQ(driver.Sounds().size(), before);
}

TEST_F(PopupsRelay, DecliningShowsTheResult)
{
    PrepareStuckGame(GAME_STATE::PLAY_GAME_FIRST, 800);
    StartScene();
    RunOutOfMoves();

    Press("PopupRelay/Root/BtnExit");
    EXPECT_EQ(Record().m_game_state, GAME_STATE::RESULT);
    EXPECT_FALSE(IsShown(kRelay));
    EXPECT_TRUE(IsShown("PopupResult"));
    EXPECT_EQ(SoundCount("Sounds/UI/button_cancel"), 1u);
}

TEST_F(PopupsRelay, TheEndOfAContinuedGameGoesStraightToTheResult)
{
    // The only difference from the declining test is the stage, so the stage alone decides whether
    // the offer appears.
    PrepareStuckGame(GAME_STATE::PLAY_GAME_SECOND, 800);
    StartScene();
    RunOutOfMoves();

    EXPECT_EQ(Record().m_game_state, GAME_STATE::RESULT);
    EXPECT_FALSE(IsShown(kRelay));
    EXPECT_TRUE(IsShown("PopupResult"));
}

} // namespace
