#include "layouts/TutorialGuideTemplate.h"
#include "platform/base/Resources.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Node.h"
#include "platform/headless/TestDriver.h"
#include "tables/DataNode.h"
#include "tables/TableLoader.h"
#include "tables/TableManager.h"
#include "tutorial/TutorialGuide.h"
#include "tutorial/TutorialHand.h"

#include <gtest/gtest.h>

namespace {

// The shipped guide template on its own, without a main scene: its
// pictures are then placed in the board frame's own units, which does not
// matter for what it shows when.
class TutorialGuideTest : public testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests use the guide without
    // checking it for null. The resource roots are set before the tables are loaded, and the guide
    // is registered before its template is instantiated.
    void SetUp() override
    {
        Resources::SetRoots({ BP_ASSETS_DIR, BP_BUILD_ASSETS_DIR });
        DataNode::Init(TableManager::Instance());
        ASSERT_TRUE(TableLoader::LoadLocalData());
        TableManager::Instance().language.SetLanguageData(SystemLanguage::English);
        RegisterTutorialGuide();
        Node* node = Resources::Instantiate("TutorialGuide", Node::Create("Root"));
        ASSERT_NE(node, nullptr);
        guide = node->GetComponent<TutorialGuide>();
        ASSERT_NE(guide, nullptr);
        guide->Init();
        guide->ChangeTutorialStep(TUTORIAL_STEP::FISRT_PUT_BLOCK);
    }

    // The step's enum value is also its index into the guide's arrays of pictures and hands.
    static std::size_t I(TUTORIAL_STEP step) { return static_cast<std::size_t>(step); }
    bool Focused(TUTORIAL_STEP step) { return guide->m_obj_blocks_focus[I(step)]->ActiveSelf(); }
    bool Plain(TUTORIAL_STEP step) { return guide->m_obj_blocks_normal[I(step)]->ActiveSelf(); }
    Node* HandNode(TUTORIAL_STEP step) { return guide->m_tuto_hand[I(step)]->GetNode(); }

    // As a member the driver is built before SetUp runs, and each test gets a new one.
    TestDriver driver;
    TutorialGuide* guide = nullptr;
};

} // namespace

TEST_F(TutorialGuideTest, OnlyTheCurrentStepsPicturesAreShownAndTheHandsWaitHidden)
{
    for (const TUTORIAL_STEP shown : { TUTORIAL_STEP::FISRT_PUT_BLOCK, TUTORIAL_STEP::SECOND_PUT_BLOCK,
             TUTORIAL_STEP::THREE_PUT_BLOCK, TUTORIAL_STEP::END_TUTORIAL }) {
        guide->ChangeTutorialStep(shown);
        for (int i = 0; i < TUTORIAL_STEP_COUNT; ++i) {
            SCOPED_TRACE(i);
            // Exactly the picture whose index equals the step's value may be on; a step with a
            // value outside the loop's range expects them all off.
            const bool current = i == static_cast<int>(shown);
            EXPECT_EQ(guide->m_obj_block[static_cast<std::size_t>(i)]->ActiveSelf(), current);
            EXPECT_EQ(guide->m_obj_blank[static_cast<std::size_t>(i)]->ActiveSelf(), current);
            EXPECT_FALSE(guide->m_tuto_hand[static_cast<std::size_t>(i)]->GetNode()->ActiveSelf());
        }
    }
    // After the end there is no hand to show.
    guide->ShowGuide();
    for (TutorialHand* hand : guide->m_tuto_hand)
        EXPECT_FALSE(hand->GetNode()->ActiveSelf());
}

TEST_F(TutorialGuideTest, TheHandsKeyFramesLightTheBlockUpAndItsEndHidesTheHand)
{
    // No time has passed yet, so the checks below describe the start of the showing: hand visible,
    // block still plain.
    guide->ShowGuide();
    Node* hand = HandNode(TUTORIAL_STEP::FISRT_PUT_BLOCK);
    ASSERT_TRUE(hand->ActiveSelf());
    EXPECT_TRUE(Plain(TUTORIAL_STEP::FISRT_PUT_BLOCK));
    EXPECT_FALSE(Focused(TUTORIAL_STEP::FISRT_PUT_BLOCK));

    // The hand presses the block: highlighted while it carries it.
    driver.AdvanceSeconds(0.8f);
    EXPECT_TRUE(Focused(TUTORIAL_STEP::FISRT_PUT_BLOCK));
    EXPECT_FALSE(Plain(TUTORIAL_STEP::FISRT_PUT_BLOCK));
    // It lets go over the target: the plain look again.
    driver.AdvanceSeconds(1.2f);
    EXPECT_FALSE(Focused(TUTORIAL_STEP::FISRT_PUT_BLOCK));
    EXPECT_TRUE(Plain(TUTORIAL_STEP::FISRT_PUT_BLOCK));

    // At the end of its showing the hand hides itself.
    const Animator* animator = hand->GetComponent<Animator>();
    // The hand has already been showing for 0.8 + 1.2 = 2.0 seconds, so one more clip length goes
    // past the end however long the clip is.
    driver.AdvanceSeconds(animator->clip->duration);
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_TRUE(Plain(TUTORIAL_STEP::FISRT_PUT_BLOCK));
}

TEST_F(TutorialGuideTest, AHandClosedMidShowingStartsOverWhenShownAgain)
{
    guide->ShowGuide();
    driver.AdvanceSeconds(0.8f);
    // Makes sure the guide is closed while the block is highlighted; otherwise finding it plain at
    // the end would prove nothing about the restart.
    ASSERT_TRUE(Focused(TUTORIAL_STEP::FISRT_PUT_BLOCK));
    guide->CloseGuide();
    EXPECT_FALSE(HandNode(TUTORIAL_STEP::FISRT_PUT_BLOCK)->ActiveSelf());
    // Shown again, the hand starts over and lets go again.
    guide->ShowGuide();
    // 2.0 seconds is the moment, 0.8 + 1.2 in the test above, at which the hand has let go.
    driver.AdvanceSeconds(2.0f);
    EXPECT_TRUE(Plain(TUTORIAL_STEP::FISRT_PUT_BLOCK));
}

TEST_F(TutorialGuideTest, SortTransformDrawsSlotsOverThePicturesAndTheDraggedBlockOverEverything)
{
    Node* root = guide->GetNode()->Parent();
    Node* slots = Node::Create("Slots", root);
    Node* blocks = Node::Create("Block", root);
    // Puts the block node before the guide among the root's children, so the last check passes
    // only if SortTransform moves it behind the guide.
    blocks->SetAsFirstSibling();
    guide->SortTransform(slots, blocks);

    Node* self = guide->GetNode();
    ASSERT_EQ(slots->Parent(), self);
    EXPECT_EQ(self->GetChild(0), guide->m_trans_blocks);
    EXPECT_EQ(self->GetChild(1), guide->m_trans_blanks);
    EXPECT_EQ(self->GetChild(2), slots);
    // The hand must stay the last child even though the slots were added to the guide after it.
    EXPECT_EQ(self->GetChild(self->ChildCount() - 1), guide->m_trans_hand);
    EXPECT_EQ(blocks->Parent(), root);
    EXPECT_GT(blocks->GetSiblingIndex(), self->GetSiblingIndex());
}
