#include "platform/base/Resources.h"
#include "platform/base/Sprite.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"
#include "platform/headless/TestDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace {

// A screen with one image and one text, on a backend whose screen keeps
// the last picture.
struct StillScreen {
    TestDriver driver;
    Node* panel = nullptr;
    Image* image = nullptr;
    Text* label = nullptr;
    Sprite other;

    StillScreen()
    {
        driver.Backend().SetKeepsLastFrame(true);
        panel = Node::Create("Panel");
        panel->size = { 100.0f, 40.0f };
        image = panel->AddComponent<Image>();
        // A filled image at one half leaves the "filled further" case a visible change to make.
        image->type = Image::Type::Filled;
        image->fillAmount = 0.5f;
        Node* caption = Node::Create("Caption", panel);
        caption->size = { 100.0f, 40.0f };
        label = caption->AddComponent<Text>();
        label->text = "Score 10";
        // Lets the first picture be drawn, so that later counts start from a settled screen.
        driver.Step(2);
    }
    // The font language is set on Text itself and not on one label, so it would outlast this
    // screen and leak from the "other face" case into later ones. Members are destroyed after this
    // body, so kLanguage is still readable.
    ~StillScreen() { Text::SetFontLanguage(kLanguage); }
    int Renders() { return driver.Backend().RenderCount(); }
    const SystemLanguage kLanguage = Text::FontLanguage();
};

// Gives the idle test its two kinds of wait: one with a known end and one that needs every frame.
class Routines : public Component {
public:
    Routine WaitFor(float seconds) { co_await Seconds { seconds }; }
    Routine EveryFrame()
    {
        for (;;)
            co_await NextFrame {};
    }
};

} // namespace

TEST(StillFrame, AnUnchangedFrameIsNotDrawnAgain)
{
    StillScreen s;
    const int before = s.Renders();
    s.driver.Step(30);
    EXPECT_EQ(s.Renders(), before);
    EXPECT_FALSE(s.driver.GetEngine().LastFrameDrawn());
}

TEST(StillFrame, EveryVisibleChangeIsDrawnOnce)
{
    struct Case {
        const char* what;
        std::function<void(StillScreen&)> change;
    };
    // Most cases assign a field without telling the engine, so it has to notice the difference
    // itself. "Score 01" has the same length and the same characters as "Score 10", so comparing
    // lengths would miss it.
    const Case cases[] = {
        { "moved", [](StillScreen& s) { s.panel->localPosition.x += 1.0f; } },
        { "resized", [](StillScreen& s) { s.panel->size.y += 1.0f; } },
        { "scaled", [](StillScreen& s) { s.panel->localScale.x = 1.1f; } },
        { "faded", [](StillScreen& s) { s.image->color.a = 0.5f; } },
        { "filled further", [](StillScreen& s) { s.image->fillAmount = 0.6f; } },
        { "another sprite", [](StillScreen& s) { s.image->sprite = &s.other; } },
        { "sliced", [](StillScreen& s) { s.image->type = Image::Type::Sliced; } },
        { "another text", [](StillScreen& s) { s.label->text = "Score 11"; } },
        { "text of the same length", [](StillScreen& s) { s.label->text = "Score 01"; } },
        { "larger text", [](StillScreen& s) { s.label->fontSize += 2.0f; } },
        { "outlined", [](StillScreen& s) { s.label->outline = 2.0f; } },
        { "bold", [](StillScreen& s) { s.label->bold = true; } },
        { "aligned left", [](StillScreen& s) { s.label->alignment = Text::Align::Left; } },
        { "other face", [](StillScreen&) { Text::SetFontLanguage(SystemLanguage::Japanese); } },
        { "hidden", [](StillScreen& s) { s.label->GetNode()->SetActive(false); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new screen for each case keeps the changes from adding up and puts the count back on a
        // settled picture.
        StillScreen s;
        const int before = s.Renders();
        c.change(s);
        s.driver.Step();
        EXPECT_EQ(s.Renders(), before + 1);
        EXPECT_TRUE(s.driver.GetEngine().LastFrameDrawn());
        // The changed picture is now the unchanged one, so five more steps must draw nothing.
        s.driver.Step(5);
        EXPECT_EQ(s.Renders(), before + 1);
    }
}

TEST(StillFrame, ABackendThatLostItsPictureIsGivenEveryFrame)
{
    StillScreen s;
    // Without a kept picture, skipping a frame would leave nothing to show, so all three steps
    // must draw.
    s.driver.Backend().SetKeepsLastFrame(false);
    const int before = s.Renders();
    s.driver.Step(3);
    EXPECT_EQ(s.Renders(), before + 3);
}

TEST(StillFrame, TheLoopMayWaitOnlyUntilTheNextTimedStep)
{
    const double inf = std::numeric_limits<double>::infinity();
    {
        StillScreen s;
        s.driver.Step(3);
        // With nothing pending, the answer is the limit passed in, whether infinite or 0.1 s.
        EXPECT_DOUBLE_EQ(s.driver.GetEngine().IdleSeconds(inf), inf);
        EXPECT_DOUBLE_EQ(s.driver.GetEngine().IdleSeconds(0.1), 0.1);
    }
    {
        StillScreen s;
        auto* r = s.panel->AddComponent<Routines>();
        s.driver.Step(1);
        r->StartRoutine(r->WaitFor(2.0f));
        s.driver.Step(3);
        // Three steps of 1/60 s use up 0.05 s of the 2 s wait, which leaves 1.95 s.
        EXPECT_NEAR(s.driver.GetEngine().IdleSeconds(inf), 2.0 - 3.0 / 60.0, 1e-3);
        Time::SetTimeScale(0.5f);
        // The wait runs on scaled time but the loop sleeps in real time: at half speed the
        // remaining 1.95 s take 3.9 s.
        EXPECT_NEAR(s.driver.GetEngine().IdleSeconds(inf), (2.0 - 3.0 / 60.0) * 2.0, 1e-3);
        // Back to normal speed, so the blocks below do not inherit the slower clock.
        Time::SetTimeScale(1.0f);
    }
    {
        StillScreen s;
        auto* r = s.panel->AddComponent<Routines>();
        s.driver.Step(1);
        r->StartRoutine(r->EveryFrame());
        s.driver.Step(3);
        EXPECT_EQ(s.driver.GetEngine().IdleSeconds(inf), 0.0);
    }
    {
        // A clip that holds still for a moment still steps every frame.
        StillScreen s;
        AnimationClip clip;
        clip.duration = 5.0f;
        // The scale stays at 1 until second 4 and then grows to 2. Three steps reach only about
        // 0.05 s, so nothing is redrawn, yet the playing clip still allows no sleep.
        clip.AddTrack("", AnimationClip::Property::Scale).keys = { { 0.0f, 1.0f }, { 4.0f, 1.0f }, { 5.0f, 2.0f } };
        auto* animator = s.panel->AddComponent<Animator>();
        animator->Play(&clip);
        s.driver.Step(3);
        EXPECT_FALSE(s.driver.GetEngine().LastFrameDrawn());
        EXPECT_EQ(s.driver.GetEngine().IdleSeconds(inf), 0.0);
    }
}

// A backend that readies only a few new pictures and texts per frame (the
// page's frame budget): a new picture waits, with the last one on the
// screen, until all of it is ready, and is then drawn once.
TEST(StillFrame, ANewPictureWaitsUntilTheBackendHasReadiedAllOfIt)
{
    StillScreen s;
    s.driver.Backend().SetReadiedPerFrame(1);
    Engine& engine = s.driver.GetEngine();
    // Three items the backend has not seen: the image with another sprite,
    // the text with other words and a new text.
    s.image->sprite = &s.other;
    s.label->text = "Score 20";
    Node* extra = Node::Create("Extra", s.panel);
    extra->size = { 100.0f, 40.0f };
    extra->AddComponent<Text>()->text = "Best 30";
    const int before = s.Renders();
    for (int frame = 1; frame <= 2; ++frame) {
        SCOPED_TRACE(frame);
        s.driver.Step();
        EXPECT_EQ(s.Renders(), before);
        EXPECT_FALSE(engine.LastFrameDrawn());
        EXPECT_TRUE(engine.LastFrameWaiting());
        // The loop must come back at once to go on readying.
        EXPECT_EQ(engine.IdleSeconds(1.0), 0.0);
    }
    s.driver.Step();
    EXPECT_EQ(s.Renders(), before + 1);
    EXPECT_TRUE(engine.LastFrameDrawn());
    EXPECT_FALSE(engine.LastFrameWaiting());
    EXPECT_EQ(s.driver.Backend().LastDrawCount(), 3u);
    s.driver.Step(5);
    EXPECT_EQ(s.Renders(), before + 1);
}

TEST(StillFrame, APictureThatWaitedIsComparedWithTheOneOnTheScreen)
{
    struct Case {
        const char* what;
        bool changeBack; // the change is undone while its picture waits
        int renders;     // then drawn this many times in the next frames
    };
    const Case cases[] = {
        // Nothing changes while it waits: it is still drawn once ready.
        { "kept", false, 1 },
        // Back to what the screen shows: there is nothing to draw.
        { "undone", true, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StillScreen s;
        Node* extra = Node::Create("Extra", s.panel);
        extra->size = { 100.0f, 40.0f };
        Text* best = extra->AddComponent<Text>();
        best->text = "Best 30";
        s.driver.Step();
        s.driver.Backend().SetReadiedPerFrame(1);
        const int before = s.Renders();
        s.label->text = "Score 20";
        best->text = "Best 40";
        s.driver.Step();
        ASSERT_TRUE(s.driver.GetEngine().LastFrameWaiting());
        if (c.changeBack) {
            s.label->text = "Score 10";
            best->text = "Best 30";
        }
        s.driver.Step(4);
        EXPECT_EQ(s.Renders(), before + c.renders);
        EXPECT_FALSE(s.driver.GetEngine().LastFrameWaiting());
    }
}

TEST(StillFrame, ABackendThatLostItsPictureDrawsANewOneAtOnce)
{
    // Waiting would leave an empty or stale screen: with nothing kept, the
    // picture is drawn in the frame that makes it, readied or not.
    StillScreen s;
    s.driver.Backend().SetKeepsLastFrame(false);
    s.driver.Backend().SetReadiedPerFrame(1);
    s.image->sprite = &s.other;
    s.label->text = "Score 20";
    const int before = s.Renders();
    s.driver.Step();
    EXPECT_EQ(s.Renders(), before + 1);
    EXPECT_FALSE(s.driver.GetEngine().LastFrameWaiting());
}

// A scene to come has its first pictures loaded ahead, one a frame, while
// the current one waits; loading any scene ends it.
TEST(SceneWarmUp, TheNextScenesPicturesLoadOneAFrameUntilASceneLoads)
{
    Resources::SetRoots({ BP_ASSETS_DIR, BP_BUILD_ASSETS_DIR });
    struct Case {
        const char* what;
        int framesBeforeLoad; // frames of waiting, then the scene loads
        std::vector<std::string> warmed;
        int framesArriving = 0; // the first frames, the assets still arrive
    };
    const std::vector<std::string> pictures { "Sprites/UI/coin", "Sprites/Missing/none", "Sprites/UI/crown",
        "Sprites/UI/white" };
    const Case cases[] = {
        // A picture that cannot be found is passed over (and logged).
        { "the whole wait", 6, { "Sprites/UI/coin", "Sprites/UI/crown", "Sprites/UI/white" } },
        // The new scene draws what is left itself.
        { "a wait cut short", 2, { "Sprites/UI/coin" } },
        // Nothing is looked up before it can be there (a picture not found
        // then would stay missing): the warm-up waits for the assets.
        { "assets still arriving", 4, { "Sprites/UI/coin" }, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestDriver driver;
        driver.Backend().SetKeepsLastFrame(true);
        Engine& engine = driver.GetEngine();
        engine.RegisterScene("Next", [](Node*) {});
        engine.SetScenePictures("Next", pictures);
        engine.WarmScene("Elsewhere"); // no pictures named: nothing to do
        EXPECT_EQ(engine.PicturesToWarm(), 0u);
        engine.WarmScene("Next");
        int arriving = c.framesArriving;
        Resources::SetArrivalCheck([&arriving] { return arriving > 0; });
        for (int frame = 0; frame < c.framesBeforeLoad; ++frame) {
            driver.Step();
            --arriving;
        }
        // The loop must not sleep while pictures are left.
        EXPECT_EQ(engine.IdleSeconds(1.0), engine.PicturesToWarm() > 0 ? 0.0 : 1.0);
        engine.LoadScene("Next");
        driver.Step(3);
        EXPECT_EQ(engine.PicturesToWarm(), 0u);
        EXPECT_EQ(driver.Backend().Warmed(), c.warmed);
        Resources::SetArrivalCheck({});
    }
}
