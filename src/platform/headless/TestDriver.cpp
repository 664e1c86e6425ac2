/*
 * Plays the part of a user against an engine that runs on the headless backend. The input helpers
 * queue events and then run a frame through Step, so the engine has had the input by the time they
 * return. Lookups read the engine's nodes directly and run no frame.
 */
#include "platform/headless/TestDriver.h"

#include "platform/base/Context.h"
#include "platform/base/Device.h"
#include "platform/engine/Text.h"

TestDriver::TestDriver()
    : m_engine(std::make_unique<Engine>(m_backend))
{
}

// The engine goes first, while the backend it was built on still exists.
TestDriver::~TestDriver() { m_engine.reset(); }

void TestDriver::Step(int frames, float dt)
{
    for (int i = 0; i < frames; ++i)
        m_engine->Frame(dt);
}

void TestDriver::AdvanceSeconds(float seconds, float dt)
{
    // The small margin absorbs rounding, so that sixty frames summing to just under a second do
    // not cost one more. The loop needs frames that move game time on.
    const double end = m_engine->GetClock().gameTime + seconds - 1e-6;
    while (m_engine->GetClock().gameTime < end)
        m_engine->Frame(dt);
}

namespace {
InputEvent Pointer(InputEvent::Type type, Vector2 world)
{
    InputEvent e;
    e.type = type;
    e.world = world;
    // Screen and world agree because the backend's ScreenToWorld returns its argument unchanged.
    e.screen = world;
    return e;
}
} // namespace

void TestDriver::PointerDown(Vector2 world)
{
    m_backend.Queue(Pointer(InputEvent::Type::PointerDown, world));
    Step();
}

void TestDriver::PointerMove(Vector2 world)
{
    m_backend.Queue(Pointer(InputEvent::Type::PointerMove, world));
    Step();
}

void TestDriver::PointerUp(Vector2 world)
{
    m_backend.Queue(Pointer(InputEvent::Type::PointerUp, world));
    Step();
}

// Takes two frames: press and release are never in the same one.
void TestDriver::Tap(Vector2 world)
{
    PointerDown(world);
    PointerUp(world);
}

// Runs frames + 2 frames. With 4, the moves fall at t = 0.25, 0.5, 0.75 and 1, so the pointer
// reaches the end before the release; with 0, it is released there without a move.
void TestDriver::Drag(Vector2 from, Vector2 to, int frames)
{
    PointerDown(from);
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        PointerMove(from + (to - from) * t);
    }
    PointerUp(to);
}

void TestDriver::PressBack()
{
    InputEvent down;
    down.type = InputEvent::Type::KeyDown;
    down.key = KeyCode::Escape;
    m_backend.Queue(down);
    InputEvent up = down;
    up.type = InputEvent::Type::KeyUp;
    // Down and up in the same frame still count as a press that frame.
    m_backend.Queue(up);
    Step();
}

void TestDriver::Pause(bool paused)
{
    InputEvent e;
    e.type = paused ? InputEvent::Type::Pause : InputEvent::Type::Resume;
    m_backend.Queue(e);
    Step();
}

void TestDriver::Quit()
{
    InputEvent e;
    e.type = InputEvent::Type::Quit;
    m_backend.Queue(e);
    Step();
}

Node* TestDriver::Find(std::string_view path) const { return m_engine->FindNode(path); }

std::string TestDriver::TextAt(std::string_view path) const
{
    Node* node = Find(path);
    const Text* text = node ? node->GetComponent<Text>() : nullptr;
    // The marker carries the path, so a failed comparison shows which node was missing.
    return text ? text->text : "<no text at " + std::string(path) + ">";
}

bool TestDriver::TapNode(std::string_view path)
{
    Node* node = Find(path);
    if (!node || !node->ActiveInHierarchy())
        return false;
    // The position is copied before any frame runs. True means the tap was sent, not that the node
    // reacted.
    Tap(node->WorldPosition().XY());
    return true;
}

const std::vector<std::string>& TestDriver::Links() const { return Context::Current().GetDevice().openedLinks; }
