#include "StartupScenario.h"

#include "board/GameBlock.h"
#include "board/GameBlockManager.h"
#include "screens/DailyBonusDay.h"
#include "tables/TableManager.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialGuide.h"
#include "tutorial/TutorialHand.h"

namespace {

// The guided first game as a first launch reaches it: title, play, fade.
class StartupTutorial : public StartupScenario {
protected:
    void SetUp() override
    {
        StartupScenario::SetUp();
        Prefs::Store().SetInt(DataManager::KEY_GET_DAILY_TIME, DailyBonusDay::Today());
        LaunchToTitle();
        PressPlay();
        tutorial = driver.GetEngine().FindObjectOfType<Tutorial>();
        ASSERT_NE(tutorial, nullptr);
        driver.AdvanceSeconds(Tutorial::GUIDE_DELAY + 0.05f);
    }

    GameManager* Game() { return GameManager::Instance(); }

    Vector2 SlotCentre(int slot) { return tutorial->trans_slot[static_cast<std::size_t>(slot)]->WorldPosition().XY(); }
    // Where the finger must let go for the block's origin to land on a
    // cell: the dragged block stands 150 units above the finger.
    Vector2 FingerFor(int x, int y)
    {
        const float cell = static_cast<float>(TableManager::Instance().tile_size);
        const Vector2 at = tutorial->trans_blocks->LocalToWorld({ x * cell, y * cell });
        return { at.x, at.y - GameBlock::kLiftAboveFinger };
    }
    void DragSlotTo(int slot, int x, int y)
    {
        driver.Drag(SlotCentre(slot), FingerFor(x, y), 12);
        driver.AdvanceSeconds(0.4f); // the line removal's wait, a return home
    }
    void PlaceStep(TUTORIAL_STEP step)
    {
        const auto& data = Tutorial::STEPS[static_cast<std::size_t>(step)];
        DragSlotTo(data.slot, data.targetX, data.targetY);
    }
    bool ViewShown(int slot)
    {
        GameBlock* view = tutorial->tutorial_blocks[static_cast<std::size_t>(slot)];
        return view && view->GetNode()->ActiveInHierarchy();
    }
    std::uint64_t Grid() { return Game()->vexoManager.mapManager.Occupancy(); }
    Node* Hand(TUTORIAL_STEP step) { return tutorial->tuto_guide->m_tuto_hand[static_cast<std::size_t>(step)]->GetNode(); }

    Tutorial* tutorial = nullptr;
};

} // namespace

TEST_F(StartupTutorial, OnlyTheCurrentStepsBlockIsShownAndReacts)
{
    EXPECT_TRUE(ViewShown(0));
    EXPECT_FALSE(ViewShown(1));
    EXPECT_FALSE(ViewShown(2));
    EXPECT_TRUE(Hand(TUTORIAL_STEP::FISRT_PUT_BLOCK)->ActiveSelf());

    // A drag where another slot's block would be, onto that block's own
    // target, moves nothing.
    DragSlotTo(2, 6, 2);
    EXPECT_EQ(Grid(), 0u);
    // Nor does a release reported for a view that is not the step's.
    tutorial->EndDragging(2, { 6.0f * 78.0f, 2.0f * 78.0f, 0.0f });
    driver.AdvanceSeconds(0.3f);
    EXPECT_EQ(Grid(), 0u);
    EXPECT_EQ(tutorial->tutorial_step, TUTORIAL_STEP::FISRT_PUT_BLOCK);
}

TEST_F(StartupTutorial, ADropOffTheTargetSendsTheBlockHomeEvenWhereItWouldFit)
{
    driver.Drag(SlotCentre(0), FingerFor(4, 5), 12);
    // Released: it homes and wobbles, then rests in its tutorial slot.
    driver.AdvanceSeconds(0.5f);
    GameBlock* view = tutorial->tutorial_blocks[0];
    EXPECT_EQ(view->GetNode()->Parent(), tutorial->trans_slot[0]);
    EXPECT_EQ(view->GetNode()->localPosition, Vector3 {});
    EXPECT_EQ(view->GetNode()->localScale, Vector3::One());
    EXPECT_EQ(Grid(), 0u);
    EXPECT_EQ(Record().m_score, 0);
    EXPECT_EQ(tutorial->tutorial_step, TUTORIAL_STEP::FISRT_PUT_BLOCK);
}

TEST_F(StartupTutorial, TheThirdPlacementEndsItWithTheDrawnBlocksWaitingAndItsObjectsGone)
{
    const std::size_t componentsBefore = driver.GetEngine().ComponentCount();
    PlaceStep(TUTORIAL_STEP::FISRT_PUT_BLOCK);
    EXPECT_EQ(tutorial->tutorial_step, TUTORIAL_STEP::SECOND_PUT_BLOCK);
    EXPECT_TRUE(ViewShown(2));
    EXPECT_FALSE(ViewShown(0));
    EXPECT_EQ(Record().m_score, 4);
    PlaceStep(TUTORIAL_STEP::SECOND_PUT_BLOCK);
    EXPECT_EQ(tutorial->tutorial_step, TUTORIAL_STEP::THREE_PUT_BLOCK);
    EXPECT_TRUE(ViewShown(1));
    EXPECT_EQ(Record().m_score, 7);
    EXPECT_EQ(Record().m_game_state, GAME_STATE::TUTORIAL);
    PlaceStep(TUTORIAL_STEP::THREE_PUT_BLOCK);
    driver.Step();

    // The third block completes row 2, which is removed; three cells stay.
    MapManager& grid = Game()->vexoManager.mapManager;
    EXPECT_EQ(grid.GetLocatedTiles().size(), 3u);
    EXPECT_TRUE(grid.IsTile(0, 1));
    EXPECT_TRUE(grid.IsTile(3, 1));
    EXPECT_TRUE(grid.IsTile(4, 1));
    // 4 + 3 + (4 + 10): a point per cell and the clearing bonus.
    EXPECT_EQ(Record().m_score, 21);
    EXPECT_EQ(Record().m_ui_score, 21);

    EXPECT_EQ(Record().m_game_state, GAME_STATE::PLAY_GAME_FIRST);
    EXPECT_EQ(Prefs::Store().GetInt(DataManager::KEY_GET_GAME_STATE), static_cast<int>(GAME_STATE::PLAY_GAME_FIRST));
    EXPECT_EQ(driver.GetEngine().FindObjectOfType<Tutorial>(), nullptr);
    EXPECT_EQ(driver.GetEngine().FindObjectOfType<TutorialGuide>(), nullptr);
    EXPECT_EQ(driver.Find("Tutorial"), nullptr);
    EXPECT_EQ(driver.Find("Canvas/Tutorial"), nullptr);
    // Its three block views went with it, and nothing else was left behind.
    EXPECT_LE(driver.GetEngine().ComponentCount(), componentsBefore);

    // The three blocks drawn during the lesson wait in the game's slots.
    GameBlockManager* slots = Game()->blockManager;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        SCOPED_TRACE(i);
        GameBlock* waiting = slots->GetBlock(i);
        ASSERT_NE(waiting, nullptr);
        EXPECT_EQ(waiting->GetTableBlockData(), Game()->vexoManager.blockManager.array_createBlocks[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(Record().m_array_wait_block_data[static_cast<std::size_t>(i)].isEnable);
    }
}

TEST_F(StartupTutorial, TheBackKeyIsIgnoredThroughout)
{
    driver.PressBack();
    driver.Step();
    EXPECT_FALSE(IsOpen(POPUP_TYPE::POPUP_QUIT));
    PlaceStep(TUTORIAL_STEP::FISRT_PUT_BLOCK);
    driver.PressBack();
    driver.Step();
    EXPECT_FALSE(IsOpen(POPUP_TYPE::POPUP_QUIT));
    EXPECT_EQ(tutorial->tutorial_step, TUTORIAL_STEP::SECOND_PUT_BLOCK);
    EXPECT_FALSE(driver.GetEngine().QuitRequested());
}

TEST_F(StartupTutorial, TheHandHidesOnATouchAndReturnsAfterSevenIdleSeconds)
{
    Node* hand = Hand(TUTORIAL_STEP::FISRT_PUT_BLOCK);
    ASSERT_TRUE(hand->ActiveSelf());
    driver.PointerDown({ 300.0f, 500.0f });
    EXPECT_FALSE(hand->ActiveSelf());
    driver.PointerUp({ 300.0f, 500.0f });

    driver.AdvanceSeconds(6.8f);
    EXPECT_FALSE(hand->ActiveSelf());
    driver.AdvanceSeconds(0.4f);
    EXPECT_TRUE(hand->ActiveSelf());
}

// The popups sit above the tutorial, so the tutorial only says that its hand
// is about to appear; the title that started it closes a quit popup left
// open over the fade, as the guide is shown.
class StartupTutorialStart : public StartupScenario {};

TEST_F(StartupTutorialStart, AQuitPopupLeftOpenClosesWhenTheHandAppears)
{
    Prefs::Store().SetInt(DataManager::KEY_GET_DAILY_TIME, DailyBonusDay::Today());
    LaunchToTitle();
    PressPlay();
    Tutorial* tutorial = driver.GetEngine().FindObjectOfType<Tutorial>();
    ASSERT_NE(tutorial, nullptr);
    Ui()->OpenPopup(POPUP_TYPE::POPUP_QUIT);
    ASSERT_TRUE(IsOpen(POPUP_TYPE::POPUP_QUIT));

    driver.AdvanceSeconds(Tutorial::GUIDE_DELAY + 0.05f);
    EXPECT_FALSE(IsOpen(POPUP_TYPE::POPUP_QUIT));
    EXPECT_TRUE(tutorial->tuto_guide->m_tuto_hand[0]->GetNode()->ActiveSelf());
}
