#include "platform/engine/Animator.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/headless/TestDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

AnimationClip PopClip()
{
    AnimationClip clip;
    clip.name = "Pop";
    clip.duration = 0.5f;
    auto& scale = clip.AddTrack("", AnimationClip::Property::Scale);
    // The scale overshoots to 1.2 halfway and settles at 1, so the end value differs from the
    // peak.
    scale.keys = { { 0.0f, 0.0f }, { 0.25f, 1.2f }, { 0.5f, 1.0f } };
    auto& alpha = clip.AddTrack("Glow", AnimationClip::Property::Alpha);
    alpha.keys = { { 0.0f, 1.0f }, { 0.5f, 0.0f } };
    clip.AddEvent(0.0f, "Begin");
    // Two events share the time 0.2 and must fire in the order they were added. Those at 0 and 0.5
    // cover both ends of the clip, where a key is easily skipped.
    clip.AddEvent(0.2f, "PlayEffectSound");
    clip.AddEvent(0.2f, "RemoveBlocks");
    clip.AddEvent(0.5f, "EndAnimation");
    return clip;
}

} // namespace

TEST(Animator, FiresEveryEventKeyOnceInOrder)
{
    TestDriver driver;
    const AnimationClip clip = PopClip();
    Node* node = Node::Create("Effect");
    Node::Create("Glow", node)->AddComponent<Image>();
    // Enabling the node starts its clip, so it stays inactive until the clip and the handlers are
    // in place. Otherwise the event at time 0 could pass unheard.
    node->SetActive(false);
    auto* animator = node->AddComponent<Animator>();
    animator->clip = &clip;
    std::vector<std::string> fired;
    for (const char* name : { "Begin", "PlayEffectSound", "RemoveBlocks", "EndAnimation" })
        animator->SetEventHandler(name, [&fired, name] { fired.push_back(name); });

    node->SetActive(true); // starts the clip
    driver.Step(60);

    EXPECT_EQ(fired, (std::vector<std::string> { "Begin", "PlayEffectSound", "RemoveBlocks", "EndAnimation" }));
    EXPECT_FALSE(animator->IsPlaying());
    // A finished clip leaves its last keys applied: scale 1 and alpha 0.
    EXPECT_FLOAT_EQ(node->localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(node->Find("Glow")->GetComponent<Image>()->color.a, 0.0f);
}

TEST(Animator, InterpolatesBetweenKeys)
{
    TestDriver driver;
    const AnimationClip clip = PopClip();
    Node* node = Node::Create("Effect");
    Node::Create("Glow", node)->AddComponent<Image>();
    auto* animator = node->AddComponent<Animator>();
    animator->Play(&clip);
    driver.Step(1, 0.125f);
    // 0.125 s is halfway to the key at 0.25, giving 1.2 / 2 = 0.6. It is a quarter of the alpha
    // track, giving 1 - 0.25 = 0.75.
    EXPECT_NEAR(node->localScale.x, 0.6f, 1e-5);
    EXPECT_NEAR(node->Find("Glow")->GetComponent<Image>()->color.a, 0.75f, 1e-5);
}

TEST(Animator, DisablingStopsTheClipAndEnablingRestartsIt)
{
    TestDriver driver;
    const AnimationClip clip = PopClip();
    Node* node = Node::Create("Effect");
    Node::Create("Glow", node)->AddComponent<Image>();
    auto* animator = node->AddComponent<Animator>();
    int begins = 0;
    animator->SetEventHandler("Begin", [&] { ++begins; });
    animator->Play(&clip);
    driver.Step(3);
    node->SetActive(false);
    EXPECT_FALSE(animator->IsPlaying());
    node->SetActive(true);
    driver.Step();
    EXPECT_TRUE(animator->IsPlaying());
    // Begin sits at time 0, so a second call proves that enabling started the clip over instead of
    // resuming it. The clip given to Play is the one restarted.
    EXPECT_EQ(begins, 2);
}

TEST(Animator, ALoopingClipFiresItsEventsOncePerPass)
{
    TestDriver driver;
    AnimationClip clip;
    clip.duration = 1.0f;
    clip.loop = true;
    clip.AddEvent(0.5f, "Tick");
    Node* node = Node::Create("Loop");
    auto* animator = node->AddComponent<Animator>();
    int ticks = 0;
    animator->SetEventHandler("Tick", [&] { ++ticks; });
    animator->Play(&clip);
    driver.Step(35, 0.1f); // 3.5 s: passes at 0.5, 1.5, 2.5 and 3.5
    EXPECT_EQ(ticks, 4);
}

TEST(Animator, AnEventHandlerMayStopTheAnimator)
{
    TestDriver driver;
    const AnimationClip clip = PopClip();
    Node* node = Node::Create("Effect");
    Node::Create("Glow", node)->AddComponent<Image>();
    auto* animator = node->AddComponent<Animator>();
    std::vector<std::string> fired;
    animator->SetEventHandler("PlayEffectSound", [&] {
        fired.push_back("sound");
        // Stops the animator from inside its own event dispatch. RemoveBlocks is due at the same
        // 0.2 s, so the animator has to notice the stop between two handlers of one frame.
        animator->Stop();
    });
    animator->SetEventHandler("RemoveBlocks", [&] { fired.push_back("remove"); });
    animator->Play(&clip);
    driver.Step(60);
    EXPECT_EQ(fired, (std::vector<std::string> { "sound" }));
}

// A slow idle loop sampled on a coarser clock: the pose holds between its
// steps and moves at them, the events still fire at their own times, and
// the frames between poses are not drawn again.
TEST(Animator, ASampledClipHoldsEachPoseForItsStepAndTheFramesBetweenAreNotDrawn)
{
    TestDriver driver;
    driver.Backend().SetKeepsLastFrame(true);
    AnimationClip clip;
    clip.name = "Breathe";
    clip.duration = 1.0f;
    clip.loop = true;
    clip.sampleStep = 0.1f;
    auto& y = clip.AddTrack("", AnimationClip::Property::PositionY);
    y.keys = { { 0.0f, 0.0f }, { 1.0f, 100.0f } };
    clip.AddEvent(0.25f, "Quarter");
    Node* node = Node::Create("Logo");
    node->AddComponent<Image>();
    auto* animator = node->AddComponent<Animator>();
    int quarters = 0;
    animator->SetEventHandler("Quarter", [&quarters] { ++quarters; });
    animator->Play(&clip);

    // Frames of 25 ms: four to a pose; the event at 0.25 s falls mid-pose.
    struct Case {
        int frames; // after the previous case
        float y;
        int quarters;
    };
    const Case cases[] = { { 1, 0.0f, 0 }, { 2, 0.0f, 0 }, { 1, 10.0f, 0 }, { 3, 10.0f, 0 }, { 1, 20.0f, 0 },
        { 1, 20.0f, 0 }, { 1, 20.0f, 1 }, { 2, 30.0f, 1 } };
    for (const Case& c : cases) {
        driver.Step(c.frames, 0.025f);
        EXPECT_NEAR(node->localPosition.y, c.y, 1e-3) << "at " << animator->CurrentTime() << " s";
        EXPECT_EQ(quarters, c.quarters) << "at " << animator->CurrentTime() << " s";
    }

    // A second of poses: about one frame in four is drawn (where a pose
    // begins; float time may move a boundary by a frame).
    int drawn = 0;
    for (int frame = 0; frame < 40; ++frame) {
        driver.Step(1, 0.025f);
        drawn += driver.GetEngine().LastFrameDrawn() ? 1 : 0;
    }
    EXPECT_GE(drawn, 9);
    EXPECT_LE(drawn, 11);

    // A coarser step of the animator's own (the screen is covered) holds
    // each pose twice as long and halves the frames drawn; cleared, the
    // clip's step is back.
    struct Override {
        float step;
        int fewestDrawn, mostDrawn;
    };
    for (const Override& o : { Override { 0.2f, 4, 6 }, Override { 0.0f, 9, 11 } }) {
        animator->sampleStep = o.step;
        drawn = 0;
        for (int frame = 0; frame < 40; ++frame) {
            driver.Step(1, 0.025f);
            drawn += driver.GetEngine().LastFrameDrawn() ? 1 : 0;
            const float step = o.step > 0.0f ? o.step : clip.sampleStep;
            // Away from a pose's edge (where float time may fall either side),
            // the logo stands where the pose began.
            const float t = animator->CurrentTime(), into = t / step - std::floor(t / step);
            if (into > 0.01f && into < 0.99f)
                EXPECT_NEAR(node->localPosition.y, std::floor(t / step) * step * 100.0f, 1e-2) << "at " << t << " s";
        }
        EXPECT_GE(drawn, o.fewestDrawn) << "step " << o.step;
        EXPECT_LE(drawn, o.mostDrawn) << "step " << o.step;
    }
}
