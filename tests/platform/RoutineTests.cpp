/*
 * Checks when a component's routines start, resume and stop, with a TestDriver advancing the
 * engine one frame at a time. A routine leaves its trace in a log, a counter or a caller's
 * variable, and the tests compare that trace, or the routine's handle, after a known number of
 * steps. Starting a routine already runs its body up to the first wait, so the expected counts
 * include that first run as well as the steps that follow.
 */
#include "platform/base/Context.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/headless/TestDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A component whose routines report what they do.
class Runner : public Component {
public:
    std::vector<std::string> log;
    int frames = 0;
    // Assigned from what StartRoutine returns, so it is not yet set while the routine runs up to
    // its first wait.
    RoutineHandle self;

    Routine CountFrames()
    {
        for (;;) {
            // Counting before the wait makes the total one for the start plus one for each frame
            // stepped.
            ++frames;
            co_await NextFrame {};
        }
    }

    // The pointer must stay valid until the wait ends, since it is written only then.
    Routine WaitThenMark(float seconds, std::uint64_t* resumedFrame)
    {
        co_await Seconds { seconds };
        *resumedFrame = Time::FrameCount();
    }

    Routine StopSelfAfterOneFrame()
    {
        // A local with a destructor shows the frame is torn down properly.
        auto witness = std::make_shared<int>(7);
        log.push_back("begin");
        co_await NextFrame {};
        // Stopping itself does not unwind the body: it runs on to the next co_await and is not
        // resumed from there.
        StopRoutine(self);
        log.push_back("rest of the step still runs");
        co_await NextFrame {};
        log.push_back("never");
    }

    Routine DeactivateOwnNode()
    {
        co_await NextFrame {};
        GetNode()->SetActive(false);
        log.push_back("after deactivate");
        co_await NextFrame {};
        log.push_back("never");
    }

    Routine Child()
    {
        log.push_back("child start");
        co_await NextFrame {};
        co_await NextFrame {};
        log.push_back("child end");
    }

    Routine Parent()
    {
        log.push_back("parent start");
        // The child runs to its own first wait inside StartRoutine, before the parent suspends, so
        // "child start" is logged during the parent's start.
        co_await StartRoutine(Child());
        log.push_back("parent resumed");
    }
};

} // namespace

TEST(Routine, RunsAtOnceUpToItsFirstWaitThenOncePerFrame)
{
    TestDriver driver;
    Runner* r = Node::Create("R")->AddComponent<Runner>();
    r->StartRoutine(r->CountFrames());
    EXPECT_EQ(r->frames, 1);
    driver.Step(3);
    EXPECT_EQ(r->frames, 4);
}

TEST(Routine, SecondsResumesOnTheFirstFrameWhoseAccumulatedTimeReachesIt)
{
    struct Case {
        float dt;
        float wait;
        std::uint64_t framesAfterStart;
    };
    // 0.1 s at 60 fps is 6 frames even though 6 * (1/60) is not exact in
    // floating point; at 0.03 s per frame 4 frames (0.12 s) are needed.
    const Case cases[] = { { 1.0f / 60.0f, 0.1f, 6 }, { 0.03f, 0.1f, 4 }, { 0.05f, 0.1f, 2 }, { 0.2f, 0.1f, 1 } };
    for (const Case& c : cases) {
        Context::Reset();
        TestDriver driver;
        Runner* r = Node::Create("R")->AddComponent<Runner>();
        driver.Step(1, c.dt);
        const std::uint64_t startFrame = Time::FrameCount();
        std::uint64_t resumed = 0;
        r->StartRoutine(r->WaitThenMark(c.wait, &resumed));
        // Zero means not resumed yet. The limit of 20 frames keeps a routine that never wakes from
        // hanging the test. With dt 0.05 and a wait of 0.1, two steps are enough.
        for (int i = 0; i < 20 && resumed == 0; ++i)
            driver.Step(1, c.dt);
        EXPECT_EQ(resumed - startFrame, c.framesAfterStart) << "dt " << c.dt;
    }
}

TEST(Routine, SecondsOfZeroWaitsForTheNextFrame)
{
    TestDriver driver;
    Runner* r = Node::Create("R")->AddComponent<Runner>();
    std::uint64_t resumed = 0;
    r->StartRoutine(r->WaitThenMark(0.0f, &resumed));
    EXPECT_EQ(resumed, 0u);
    driver.Step();
    EXPECT_EQ(resumed, Time::FrameCount());
}

TEST(Routine, StoppedFromInsideFinishesItsStepAndIsDiscarded)
{
    TestDriver driver;
    Runner* r = Node::Create("R")->AddComponent<Runner>();
    // The handle must be stored before the first step, because the routine reads it when it
    // resumes.
    r->self = r->StartRoutine(r->StopSelfAfterOneFrame());
    driver.Step(3);
    EXPECT_EQ(r->log, (std::vector<std::string> { "begin", "rest of the step still runs" }));
    EXPECT_FALSE(r->self.IsRunning());
    EXPECT_EQ(driver.GetEngine().Routines().Count(), 0u);
}

TEST(Routine, DeactivatingItsOwnNodeStopsItAfterTheCurrentStep)
{
    TestDriver driver;
    Runner* r = Node::Create("R")->AddComponent<Runner>();
    r->StartRoutine(r->DeactivateOwnNode());
    driver.Step(3);
    EXPECT_EQ(r->log, (std::vector<std::string> { "after deactivate" }));
    EXPECT_EQ(driver.GetEngine().Routines().Count(), 0u);
}

TEST(Routine, DeactivatingAParentStopsTheRoutinesOfItsChildren)
{
    TestDriver driver;
    Node* parent = Node::Create("P");
    Runner* r = Node::Create("C", parent)->AddComponent<Runner>();
    r->StartRoutine(r->CountFrames());
    driver.Step(2);
    parent->SetActive(false);
    driver.Step(3);
    // One count at the start and two from the steps; the three frames spent inactive add none.
    EXPECT_EQ(r->frames, 3);
    parent->SetActive(true);
    driver.Step(3);
    EXPECT_EQ(r->frames, 3) << "a stopped routine does not come back with the node";
}

TEST(Routine, DestroyingTheOwnerStopsItsRoutines)
{
    TestDriver driver;
    Node* node = Node::Create("N");
    Runner* r = node->AddComponent<Runner>();
    RoutineHandle h = r->StartRoutine(r->CountFrames());
    Node::Destroy(node);
    driver.Step();
    // The handle is a local copy, so it can be asked after the node and its component are
    // destroyed.
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(driver.GetEngine().Routines().Count(), 0u);
}

TEST(Routine, StoppedFromOutsideEndsAtOnce)
{
    TestDriver driver;
    Runner* r = Node::Create("R")->AddComponent<Runner>();
    RoutineHandle h = r->StartRoutine(r->CountFrames());
    driver.Step();
    r->StopRoutine(h);
    driver.Step(2);
    EXPECT_EQ(r->frames, 2);
    EXPECT_FALSE(h.IsValid());
}

TEST(Routine, AwaitingAnotherRoutineResumesWhenThatOneEnds)
{
    TestDriver driver;
    Runner* r = Node::Create("R")->AddComponent<Runner>();
    r->StartRoutine(r->Parent());
    EXPECT_EQ(r->log, (std::vector<std::string> { "parent start", "child start" }));
    // The first step ends the child's first wait; the second ends the child, and the parent
    // resumes within that same frame.
    driver.Step(2);
    EXPECT_EQ(r->log.back(), "parent resumed");
    EXPECT_EQ(r->log, (std::vector<std::string> { "parent start", "child start", "child end", "parent resumed" }));
}

TEST(Routine, CannotStartOnAnInactiveObject)
{
    TestDriver driver;
    Node* node = Node::Create("N");
    Runner* r = node->AddComponent<Runner>();
    node->SetActive(false);
    RoutineHandle h = r->StartRoutine(r->CountFrames());
    EXPECT_FALSE(h.IsValid());
    // Zero, not one: the body did not run even to its first wait.
    EXPECT_EQ(r->frames, 0);
}

TEST(Routine, ResumeInTheOrderTheyWereStarted)
{
    TestDriver driver;
    std::vector<int> order;
    struct Ordered : Component {
        std::vector<int>* order = nullptr;
        Routine Tick(int id)
        {
            for (;;) {
                // Waiting first keeps the start itself from recording an id.
                co_await NextFrame {};
                order->push_back(id);
            }
        }
    };
    auto* a = Node::Create("A")->AddComponent<Ordered>();
    auto* b = Node::Create("B")->AddComponent<Ordered>();
    a->order = b->order = &order;
    // Starts alternate between the components, so resuming by node creation would give 2, 1, 3 and
    // grouping by component 1, 3, 2.
    b->StartRoutine(b->Tick(1));
    a->StartRoutine(a->Tick(2));
    b->StartRoutine(b->Tick(3));
    driver.Step();
    EXPECT_EQ(order, (std::vector<int> { 1, 2, 3 }));
}
