/*
 * Runs the board's feedback effects on a headless driver in fixed frames and reads back the nodes,
 * colours, pool and sounds they leave. A line score effect comes from a pool or is newly created,
 * hangs under the shown root while it plays, and returns to the pool when its fade ends; the tests
 * follow it by the stack's size and the root's children. The combo, board clear and hammer effects
 * are switched on and off in place. The combo count and the sound setting are read from
 * DataManager, so tests set them before showing an effect.
 */
#include "feedback/EffectClips.h"
#include "feedback/EffectCombo.h"
#include "feedback/EffectHammer.h"
#include "feedback/EffectLineScore.h"
#include "feedback/EffectManager.h"
#include "feedback/EffectMapClear.h"
#include "feedback/SoundManager.h"
#include "layouts/EffectLayer.h"
#include "layouts/FeedbackTemplates.h"
#include "platform/base/AudioClip.h"
#include "platform/base/Log.h"
#include "platform/base/Sprite.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/headless/TestDriver.h"
#include "record/DataManager.h"
#include "ui/ImageNumber.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

constexpr float kFrame = 0.02f;

// The effect layer as the main scene builds it, under a board frame.
class EffectManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterFeedbackTemplates();
        driver.Step(1, kFrame);
        Node* board = Node::Create("Board");
        effects = BuildEffectLayer(board);
        effects->Init();
    }

    // Gives null when the index is past the last child or the child carries no line score, so
    // callers assert on the result before using it.
    EffectLineScore* Shown(std::size_t i = 0) const
    {
        Node* root = effects->m_trans_root;
        return i < root->ChildCount() ? root->GetChild(i)->GetComponent<EffectLineScore>() : nullptr;
    }

    void RunSeconds(float seconds) { driver.AdvanceSeconds(seconds, kFrame); }

    TestDriver driver;
    EffectManager* effects = nullptr;
};

TEST_F(EffectManagerTest, LineScoresStayOverColumnsTwoToFive)
{
    struct Case {
        int x, y;
        float expectX, expectY;
    };
    // The column is held between 2 and 5 and the row is left alone, at 78 units a cell: column 0
    // lands at 156, column 7 at 390, and row 7 stays at 546.
    const Case cases[] = {
        { 0, 0, 2 * 78.0f, 0.0f },
        { 1, 3, 2 * 78.0f, 3 * 78.0f },
        { 3, 7, 3 * 78.0f, 7 * 78.0f },
        { 5, 2, 5 * 78.0f, 2 * 78.0f },
        { 7, 6, 5 * 78.0f, 6 * 78.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.x << ", " << c.y);
        effects->ShowLineScore(SCORE_EFFECT_TYPE::NO_LINE, 4, c.x, c.y);
        // No time passes between the cases, so earlier effects are still under the root and the
        // newest is the last child. With an empty root the index wraps to a huge value and Shown
        // answers null.
        EffectLineScore* effect = Shown(effects->m_trans_root->ChildCount() - 1);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->GetNode()->localPosition, (Vector3 { c.expectX, c.expectY, 0.0f }));
        EXPECT_EQ(effect->GetNode()->localScale, Vector3::One());
    }
}

TEST_F(EffectManagerTest, EachKindShowsItsGroupAndCaption)
{
    // Filling the pool first means that every kind below reuses this one instance, whose caption
    // sprites are replaced with test ones. Each sprite has a width of its own, 200 plus its index,
    // so the node's size also tells which caption was applied.
    effects->CreateLineScore();
    ASSERT_EQ(effects->m_stack_line_score.size(), 1u);
    std::array<Sprite, EffectLineScore::kCaptionCount> captions;
    for (int i = 0; i < EffectLineScore::kCaptionCount; ++i) {
        captions[static_cast<std::size_t>(i)].width = 200 + i;
        captions[static_cast<std::size_t>(i)].height = 100;
        effects->m_stack_line_score.back()->m_sprite_text[static_cast<std::size_t>(i)] = &captions[static_cast<std::size_t>(i)];
    }
    struct Case {
        SCORE_EFFECT_TYPE type;
        bool caption, scoreGroup, oneLine;
        float scoreY;
        int captionIndex;
    };
    // The score group is raised to 140 when a caption is shown and stays at 0 without one.
    // ONE_LINE has a group of its own, so its scoreY is not checked, and a captionIndex of -1
    // skips the caption checks.
    const Case cases[] = {
        { SCORE_EFFECT_TYPE::NO_LINE, false, true, false, 0.0f, -1 },
        { SCORE_EFFECT_TYPE::ONE_LINE, false, false, true, 0.0f, -1 },
        { SCORE_EFFECT_TYPE::TWO_LINE, true, true, false, 140.0f, 0 },
        { SCORE_EFFECT_TYPE::SIX_LINE, true, true, false, 140.0f, 4 },
        { SCORE_EFFECT_TYPE::GAPSHOT_LINE, true, true, false, 140.0f, 5 },
        { SCORE_EFFECT_TYPE::PERFACT_LINE, true, true, false, 140.0f, 7 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        effects->ShowLineScore(c.type, 1234, 3, 3);
        EffectLineScore* e = Shown();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->m_img_text->GetNode()->ActiveSelf(), c.caption);
        EXPECT_EQ(e->m_trans_score->ActiveSelf(), c.scoreGroup);
        EXPECT_EQ(e->obj_score_one_line->ActiveSelf(), c.oneLine);
        ImageNumber* number = c.oneLine ? e->m_img_num_one_line : e->m_img_num_score;
        Node* plus = c.oneLine ? e->m_trans_plus_one_line : e->m_trans_plus;
        EXPECT_EQ(number->m_number_value, 1234);
        // The plus sign stands 8 units left of the number's left edge.
        EXPECT_FLOAT_EQ(plus->localPosition.x, -number->GetTotalWitdh() / 2.0f - 8.0f);
        if (c.scoreGroup) {
            EXPECT_FLOAT_EQ(e->m_trans_score->localPosition.y, c.scoreY);
        }
        if (c.captionIndex >= 0) {
            EXPECT_EQ(e->m_img_text->sprite, &captions[static_cast<std::size_t>(c.captionIndex)]);
            EXPECT_EQ(e->m_img_text->GetNode()->size, (Vector2 { 200.0f + c.captionIndex, 100.0f }));
        }
        // Longer than the hold and fade together, so the effect is back in the pool before the
        // next kind asks for it.
        RunSeconds(1.2f);
        ASSERT_EQ(effects->m_stack_line_score.size(), 1u) << "the one effect is back for the next kind";
    }
}

TEST_F(EffectManagerTest, TheFadeHandsTheEffectBackOnceAfterHoldingAndFading)
{
    effects->ShowLineScore(SCORE_EFFECT_TYPE::TWO_LINE, 120, 3, 3);
    EffectLineScore* effect = Shown();
    ASSERT_NE(effect, nullptr);
    // Still inside the half second of holding. The next 0.2 s reach 0.65 s, about 0.15 s into the
    // fade, where alpha must lie strictly between 0 and 1.
    RunSeconds(0.45f);
    EXPECT_EQ(effect->m_img_num_score->m_list_img_number.front()->color.a, 1.0f) << "opaque while held";
    RunSeconds(0.2f);
    const float fading = effect->m_img_plus->color.a;
    EXPECT_GT(fading, 0.0f);
    EXPECT_LT(fading, 1.0f);
    EXPECT_EQ(effect->m_img_text->color.a, fading) << "caption, plus sign and number fade together";
    EXPECT_TRUE(effects->m_stack_line_score.empty());

    RunSeconds(0.35f); // 0.5 s held, about 0.4 s of fading
    ASSERT_EQ(effects->m_stack_line_score.size(), 1u);
    EXPECT_EQ(effects->m_stack_line_score.front(), effect);
    EXPECT_EQ(effect->GetNode()->Parent(), effects->m_trans_hide);

    // An animation event at the end of the show must not return it again.
    effect->OnCompleteAnimation();
    EXPECT_EQ(effects->m_stack_line_score.size(), 1u);
}

// The first effect is still held at 0.3 s, so the pool is empty and the second call has to create
// another. Once both have faded the pool holds two, and the last call takes one of them.
TEST_F(EffectManagerTest, QuickPlacementsShowSeveralEffectsAtOnceFromAGrowingPool)
{
    effects->ShowLineScore(SCORE_EFFECT_TYPE::ONE_LINE, 13, 1, 1);
    RunSeconds(0.3f);
    effects->ShowLineScore(SCORE_EFFECT_TYPE::NO_LINE, 4, 6, 5);
    EXPECT_EQ(effects->m_trans_root->ChildCount(), 2u);
    EXPECT_NE(Shown(0), Shown(1));
    RunSeconds(1.5f);
    EXPECT_EQ(effects->m_trans_root->ChildCount(), 0u);
    EXPECT_EQ(effects->m_stack_line_score.size(), 2u);
    effects->ShowLineScore(SCORE_EFFECT_TYPE::NO_LINE, 4, 6, 5);
    EXPECT_EQ(effects->m_stack_line_score.size(), 1u) << "a pooled effect is reused";
}

// The checks follow the call with no frame run between, so the effect is returned within
// ShowLineScore itself and not by a fade.
TEST_F(EffectManagerTest, AKindWithoutPresentationGoesStraightBackToThePool)
{
    effects->ShowLineScore(SCORE_EFFECT_TYPE::NONE, 10, 3, 3);
    EXPECT_EQ(effects->m_trans_root->ChildCount(), 0u);
    EXPECT_EQ(effects->m_stack_line_score.size(), 1u);
    EXPECT_TRUE(Log::Contains("no presentation"));
}

TEST_F(EffectManagerTest, TheComboCounterShowsOneLessThanTheCombo)
{
    struct Case {
        int combo;
        bool shown;
        long long number;
    };
    const Case cases[] = { { 0, false, 0 }, { 1, false, 0 }, { 2, true, 1 }, { 3, true, 2 }, { 12, true, 11 } };
    EffectCombo* combo = effects->effectCombo;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo);
        // ShowCombo is given only the cell; the count comes from DataManager. A combo of 2 shows
        // 1, while 0 and 1 show nothing.
        DataManager::Instance().m_combo = c.combo;
        effects->ShowCombo(7, 2);
        EXPECT_EQ(combo->GetNode()->ActiveSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(combo->m_img_number->m_number_value, c.number);
        }
        // Column 7 is held at 5, and row 2 is raised by four to 6.
        EXPECT_EQ(combo->GetNode()->localPosition, (Vector3 { 5 * 78.0f, 6 * 78.0f, 0.0f })) << "moved even when hidden";
        RunSeconds(EffectClips::kComboDuration + 0.1f);
        EXPECT_FALSE(combo->GetNode()->ActiveSelf()) << "the animation's end hides it";
    }
}

TEST_F(EffectManagerTest, TheComboStandsFourRowsAboveAndThreeFromRowSix)
{
    DataManager::Instance().m_combo = 2;
    // Row 5 plus four and row 6 plus three both give 9, so the counter stands at the same height
    // for these two; row 7 gives 10.
    const int rows[] = { 0, 5, 6, 7 };
    const float expected[] = { 4 * 78.0f, 9 * 78.0f, 9 * 78.0f, 10 * 78.0f };
    for (int i = 0; i < 4; ++i) {
        effects->ShowCombo(0, rows[i]);
        EXPECT_EQ(effects->effectCombo->GetNode()->localPosition, (Vector3 { 2 * 78.0f, expected[i], 0.0f }));
    }
}

TEST_F(EffectManagerTest, TheBoardClearShowsItsScoreUntilItsAnimationEnds)
{
    effects->ShowMapClear(4321);
    EffectMapClear* clear = effects->effectclear;
    EXPECT_TRUE(clear->GetNode()->ActiveSelf());
    EXPECT_EQ(clear->m_img_num_score->m_number_value, 4321);
    EXPECT_FLOAT_EQ(clear->m_trans_plus->localPosition.x, -clear->m_img_num_score->GetTotalWitdh() / 2.0f - 8.0f);
    // The two checks fall 0.1 s before and 0.1 s after the animation's end, which leaves five
    // frames of slack on either side.
    RunSeconds(EffectClips::kMapClearDuration - 0.1f);
    EXPECT_TRUE(clear->GetNode()->ActiveSelf());
    RunSeconds(0.2f);
    EXPECT_FALSE(clear->GetNode()->ActiveSelf());
}

// Adds a SoundManager with a hammer source, so that the strike's sound reaches the driver's
// record, where HammerSounds counts it by the clip's name.
class HammerTest : public EffectManagerTest {
protected:
    void SetUp() override
    {
        EffectManagerTest::SetUp();
        Node* node = Node::Create("SoundManager");
        SoundManager* sound = node->AddComponent<SoundManager>();
        sound->source_hammer = Node::Create("Hammer", node)->AddComponent<AudioSource>();
        sound->source_hammer->clip = &hammerClip;
    }

    int HammerSounds()
    {
        int count = 0;
        for (const auto& played : driver.Sounds())
            count += played.clip == "hammer" ? 1 : 0;
        return count;
    }

    AudioClip hammerClip { "hammer", "hammer.wav", nullptr };
};

TEST_F(HammerTest, TheBlocksGoOnceAtTheStrikeWithItsSound)
{
    int removed = 0;
    effects->ShowHammer([&] { ++removed; });
    float elapsed = 0.0f;
    // Stops on the last frame before the strike; the small margin keeps rounding in the summed
    // time from letting one frame too many through. A strike at 0.4 s, for example, would end the
    // loop at 0.38 s, and the two steps after it would pass the strike.
    while (elapsed + kFrame < EffectClips::kHammerStrike - 1e-4f) {
        driver.Step(1, kFrame);
        elapsed += kFrame;
    }
    EXPECT_EQ(removed, 0) << "nothing before the strike";
    EXPECT_EQ(HammerSounds(), 0);
    driver.Step(2, kFrame);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(HammerSounds(), 1);
    // Playing past the end shows that the callback is not run a second time and that the hammer
    // hides itself.
    RunSeconds(EffectClips::kHammerDuration);
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(effects->effectHammer->GetNode()->ActiveSelf());
}

// At 0.6 s the first showing would have struck already, but the second is only 0.3 s old, so
// neither callback has run. Another 0.2 s brings the second to its strike while its animation is
// still playing.
TEST_F(HammerTest, ShowingTheHammerAgainRestartsItsAnimation)
{
    int first = 0;
    int second = 0;
    effects->ShowHammer([&] { ++first; });
    RunSeconds(0.3f);
    effects->ShowHammer([&] { ++second; });
    RunSeconds(0.3f); // 0.6 s after the first start: its strike was skipped
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    RunSeconds(0.2f);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(effects->effectHammer->GetNode()->ActiveSelf());
}

// The fixture has given the hammer source its clip, so the silence comes from the setting alone.
// The callback that removes the blocks must not depend on the sound being played.
TEST_F(HammerTest, AStrikeWhileEffectsAreOffIsSilentButStillClearsTheBoard)
{
    DataManager::Instance().SetEFMOnOff(false);
    int removed = 0;
    effects->ShowHammer([&] { ++removed; });
    RunSeconds(EffectClips::kHammerDuration + 0.1f);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(HammerSounds(), 0);
}

} // namespace
