/*
 * Sends simulated taps, drags and back key presses through a TestDriver and checks which component
 * answers them. Panel builds nodes whose Image catches the pointer, and DragProbe, Button or
 * Toggle on them, or on a parent, receives what was caught. The small Watcher components sample
 * the static Input state once per Update, which ties the key and hold checks to single frames.
 */
#include "platform/base/Context.h"
#include "platform/base/Event.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/headless/TestDriver.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Logs pointer hooks in the order they arrive. Drag entries carry the x position cut to a whole
// number, so the expected strings stay exact.
class DragProbe : public Component {
public:
    std::vector<std::string> log;
    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent&) override { log.push_back("down"); }
    void OnDrag(const PointerEvent& e) override { log.push_back("drag " + std::to_string(static_cast<int>(e.position.x))); }
    void OnPointerUp(const PointerEvent&) override { log.push_back("up"); }
    void OnPointerClick(const PointerEvent&) override { log.push_back("click"); }
};

// The position is the panel's centre: size 100 at 0 reaches from -50 to 50. The Image is needed
// for the pointer to hit the node at all. Of overlapping panels, the one created later lies in
// front.
Node* Panel(const char* name, Vector2 at, Vector2 size, Node* parent = nullptr)
{
    Node* n = Node::Create(name, parent);
    n->localPosition = at;
    n->size = size;
    n->AddComponent<Image>();
    return n;
}

} // namespace

TEST(Input, APressGoesToTheFrontMostTargetAndItsDragAndReleaseToTheSameObject)
{
    TestDriver driver;
    Node* back = Panel("Back", { 0, 0 }, { 400, 400 });
    auto* backProbe = back->AddComponent<DragProbe>();
    Node* front = Panel("Front", { 0, 0 }, { 100, 100 });
    auto* frontProbe = front->AddComponent<DragProbe>();

    // Two steps over 140 units give x = 80 and then x = 150. Both lie beyond the front panel's
    // edge at 50 but still over the back one, which reaches 200, so the empty back log proves that
    // a drag is not handed over on the way.
    driver.Drag({ 10, 10 }, { 150, 10 }, 2);

    EXPECT_TRUE(backProbe->log.empty());
    // The release is outside the front panel: no click.
    EXPECT_EQ(frontProbe->log, (std::vector<std::string> { "down", "drag 80", "drag 150", "up" }));
}

TEST(Input, APressBubblesFromATargetUpToTheFirstHandler)
{
    TestDriver driver;
    Node* handlerNode = Node::Create("Handler");
    auto* probe = handlerNode->AddComponent<DragProbe>();
    // The handler node has no Image of its own, so the press can only reach the probe through this
    // child.
    Node* icon = Panel("Icon", { 0, 0 }, { 50, 50 }, handlerNode);
    (void)icon;
    driver.Tap({ 5, 5 });
    EXPECT_EQ(probe->log, (std::vector<std::string> { "down", "up", "click" }));
}

TEST(Input, InactiveAndNonTargetImagesDoNotCatchThePointer)
{
    TestDriver driver;
    Node* under = Panel("Under", { 0, 0 }, { 100, 100 });
    auto* probe = under->AddComponent<DragProbe>();
    // This panel and the decoration cover the lower one exactly and come later, so either would
    // take the tap if it still counted as a target.
    Node* hidden = Panel("Hidden", { 0, 0 }, { 100, 100 });
    hidden->SetActive(false);
    Node* decoration = Panel("Decoration", { 0, 0 }, { 100, 100 });
    decoration->GetComponent<Image>()->raycastTarget = false;
    driver.Tap({ 0, 0 });
    EXPECT_EQ(probe->log.front(), "down");
}

TEST(Input, AButtonClicksOnlyOnDownAndUpOverItself)
{
    struct Case {
        Vector2 down;
        Vector2 up;
        int clicks;
    };
    const Case cases[] = {
        { { 0, 0 }, { 10, 10 }, 1 },   // both over the button
        { { 0, 0 }, { 300, 0 }, 0 },   // released outside
        { { 300, 0 }, { 0, 0 }, 0 },   // pressed outside, released over it
    };
    for (const Case& c : cases) {
        // The previous case's driver is already gone here, since it ended with the loop body. The
        // reset comes before the new driver is made.
        Context::Reset();
        TestDriver driver;
        Node* node = Panel("Button", { 0, 0 }, { 100, 60 });
        auto* button = node->AddComponent<Button>();
        int clicks = 0;
        // The token has to stay in a variable, because dropping it would unsubscribe the listener
        // before the pointer moves.
        auto sub = button->onClick.Subscribe([&] { ++clicks; });
        driver.PointerDown(c.down);
        driver.PointerUp(c.up);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(node->localScale, Vector3::One()) << "the pressed look is undone";
    }
}

TEST(Input, ANonInteractableButtonIgnoresThePointer)
{
    TestDriver driver;
    Node* node = Panel("Button", { 0, 0 }, { 100, 60 });
    auto* button = node->AddComponent<Button>();
    button->interactable = false;
    int clicks = 0;
    auto sub = button->onClick.Subscribe([&] { ++clicks; });
    driver.Tap({ 0, 0 });
    EXPECT_EQ(clicks, 0);
}

TEST(Input, AToggleFlipsAndShowsItsGraphic)
{
    TestDriver driver;
    Node* node = Panel("Toggle", { 0, 0 }, { 60, 60 });
    auto* toggle = node->AddComponent<Toggle>();
    Node* check = Node::Create("Check", node);
    toggle->graphic = check;
    // Starting from off fixes the expected sequence: the first tap turns it on, the second off,
    // and the graphic ends hidden.
    toggle->SetIsOn(false, Toggle::Notify::No);
    std::vector<bool> values;
    auto sub = toggle->onValueChanged.Subscribe([&](bool on) { values.push_back(on); });
    driver.Tap({ 0, 0 });
    driver.Tap({ 0, 0 });
    EXPECT_EQ(values, (std::vector<bool> { true, false }));
    EXPECT_FALSE(check->ActiveSelf());
}

TEST(Input, TheBackKeyIsEscapeForExactlyOneFrame)
{
    TestDriver driver;
    struct Watcher : Component {
        int presses = 0;
        void Update() override { presses += Input::GetKeyDown(KeyCode::Escape) ? 1 : 0; }
    };
    auto* w = Node::Create("W")->AddComponent<Watcher>();
    driver.Step();
    driver.PressBack();
    // Running several frames after the press would show a key that stayed down, as more than one
    // counted press.
    driver.Step(3);
    EXPECT_EQ(w->presses, 1);
}

TEST(Input, AnyHeldWhileThePointerIsDown)
{
    TestDriver driver;
    struct Watcher : Component {
        std::vector<bool> held;
        void Update() override { held.push_back(Input::AnyHeld()); }
    };
    auto* w = Node::Create("W")->AddComponent<Watcher>();
    driver.Step();
    driver.PointerDown({ 0, 0 });
    driver.Step();
    driver.PointerUp({ 0, 0 });
    driver.Step();
    // Five samples come from three Step calls, so PointerDown and PointerUp each run a frame of
    // their own: false before the press, true in the press frame and the one after, then false in
    // the release frame and the last.
    EXPECT_EQ(w->held, (std::vector<bool> { false, true, true, false, false }));
}

TEST(Input, ACapturedBackKeyGoesToTheNewestCaptureOnly)
{
    TestDriver driver;
    struct Watcher : Component {
        int presses = 0;
        void Update() override { presses += Input::GetKeyDown(KeyCode::Escape) ? 1 : 0; }
    };
    auto* game = Node::Create("W")->AddComponent<Watcher>();
    std::vector<std::string> taken;
    Subscription older = driver.GetEngine().CaptureBackKey([&] { taken.push_back("older"); });
    // Declared before it is assigned because the handler captures it by reference and resets it
    // while it is being called.
    Subscription newer;
    newer = driver.GetEngine().CaptureBackKey([&] {
        taken.push_back("newer");
        newer.Reset(); // an overlay that closes on back releases the key itself
    });
    // The first press goes to the newer capture, which releases itself, the second to the older
    // one, and the third to the watcher. No Step is called, so PressBack itself runs the frame in
    // which the watcher sees the key.
    driver.PressBack();
    driver.PressBack();
    older.Reset();
    driver.PressBack();
    EXPECT_EQ(taken, (std::vector<std::string> { "newer", "older" }));
    EXPECT_EQ(game->presses, 1) << "only the press after every capture was released reaches the game";
}

// Buttons drawn smaller than a fingertip answer over 88 x 88 units around
// them: the nearer of two neighbours takes a tap between them, a cover
// drawn over a button hides its area too, and a drag handler pressed
// directly keeps its press.
TEST(Input, SmallButtonsAnswerOverAFingerSizedAreaAndTheNearerOneWins)
{
    TestDriver driver;
    // With 44 units to each side of the centre, the left area spans x from -84 to 4 and the right
    // one from -4 to 84. The drawn pictures are only 30 wide, so none of the taps in the table
    // lands on a picture.
    Node* left = Panel("Left", { -40, 0 }, { 30, 30 });
    Node* right = Panel("Right", { 40, 0 }, { 30, 30 });
    int leftClicks = 0, rightClicks = 0;
    auto l = left->AddComponent<Button>()->onClick.Subscribe([&] { ++leftClicks; });
    auto r = right->AddComponent<Button>()->onClick.Subscribe([&] { ++rightClicks; });
    Node* drag = Panel("Drag", { 0, -200 }, { 100, 100 });
    auto* dragProbe = drag->AddComponent<DragProbe>();
    // Its picture spans y from -140 to -120 and its area from -174 to -86, while the drag panel's
    // picture spans -250 to -150. The tap at -160 is therefore inside both the area and the drag
    // picture, and the picture wins.
    Node* small = Panel("NearDrag", { 0, -130 }, { 20, 20 });
    int smallClicks = 0;
    auto s = small->AddComponent<Button>()->onClick.Subscribe([&] { ++smallClicks; });

    struct Case {
        Vector2 at;
        int left, right;
    };
    const Case cases[] = {
        { { -40 - 43, 43 }, 1, 0 }, // the far corner of the left one's area
        { { -5, 0 }, 1, 0 },        // between them, nearer the left one
        { { 6, 20 }, 0, 1 },        // nearer the right one
        { { 40 + 45, 0 }, 0, 0 },   // outside every area
    };
    for (const Case& c : cases) {
        leftClicks = rightClicks = 0;
        driver.Tap(c.at);
        EXPECT_EQ(leftClicks, c.left) << c.at.x << ", " << c.at.y;
        EXPECT_EQ(rightClicks, c.right) << c.at.x << ", " << c.at.y;
    }

    // The drag handler's own picture is its, even inside the button's area.
    driver.Tap({ 0, -160 });
    EXPECT_EQ(smallClicks, 0);
    EXPECT_EQ(dragProbe->log.front(), "down");

    // A cover drawn after the buttons takes what lies under it; beyond its
    // edge the area answers again.
    Panel("Cover", { 0, 0 }, { 300, 60 });
    leftClicks = 0;
    // The cover ends at y = 30 and the left area at 44. A tap at 25 is stopped although the cover
    // has no handler, and one at 40 passes above the cover and still reaches the button.
    driver.Tap({ -40, 25 });
    EXPECT_EQ(leftClicks, 0);
    driver.Tap({ -40, 40 });
    EXPECT_EQ(leftClicks, 1);
}
