#include "platform/base/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

TEST(Event, ListenersRunInSubscriptionOrder)
{
    EventInteger e;
    std::vector<int> calls;
    auto s1 = e.Subscribe([&](int v) { calls.push_back(v * 10 + 1); });
    auto s2 = e.Subscribe([&](int v) { calls.push_back(v * 10 + 2); });
    e.Invoke(3);
    EXPECT_EQ(calls, (std::vector<int> { 31, 32 }));
}

TEST(Event, ResettingOrDestroyingTheTokenUnsubscribes)
{
    EventVoid e;
    int calls = 0;
    {
        auto scoped = e.Subscribe([&] { ++calls; });
        e.Invoke();
    }
    auto token = e.Subscribe([&] { calls += 10; });
    // The scoped listener is already gone, leaving calls at 1 from the first Invoke. Had it
    // survived its block, the next Invoke would make it 2; had this one survived Reset, it would
    // add 10.
    token.Reset();
    e.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.ListenerCount(), 0u);
}

// A token kept past its event must neither touch the dead event (which the
// sanitizer builds would report as a use after free) nor take a listener
// off another event that now lives where it lived and numbers its
// listeners the same way.
TEST(Event, ATokenMayOutliveItsEvent)
{
    Subscription token;
    {
        EventVoid e;
        token = e.Subscribe([] {});
    }
    EXPECT_TRUE(token.IsActive());
    EventVoid next;
    int calls = 0;
    auto kept = next.Subscribe([&] { ++calls; });
    token.Reset();
    EXPECT_FALSE(token.IsActive());
    next.Invoke();
    EXPECT_EQ(calls, 1) << "the other event's listener was taken off";
    EXPECT_EQ(next.ListenerCount(), 1u);
}

TEST(Event, AListenerRemovedDuringADispatchIsNotCalled)
{
    EventVoid e;
    std::vector<int> calls;
    Subscription second;
    // The lambda holds second by reference, so it can be written before second is assigned. The
    // first dispatch empties that token before the second listener's turn; the next one resets an
    // empty token, which does nothing.
    auto first = e.Subscribe([&] {
        calls.push_back(1);
        second.Reset();
    });
    second = e.Subscribe([&] { calls.push_back(2); });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<int> { 1, 1 }));
}

TEST(Event, AListenerAddedDuringADispatchWaitsForTheNextOne)
{
    EventVoid e;
    std::vector<int> calls;
    std::vector<Subscription> added;
    auto first = e.Subscribe([&] {
        calls.push_back(1);
        // Many additions force the slot vector to grow mid-dispatch.
        if (added.empty())
            for (int i = 0; i < 64; ++i)
                added.push_back(e.Subscribe([&] { calls.push_back(2); }));
    });
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<int> { 1 }));
    e.Invoke();
    EXPECT_EQ(calls.size(), 1u + 1u + 64u);
}

TEST(Event, AListenerMayUnsubscribeItselfAndDestroyTheEventsOwner)
{
    auto owner = std::make_unique<EventVoid>();
    int calls = 0;
    Subscription self;
    // The callable is still running when it drops its own subscription and then the event itself.
    // The other listener still gets its call, hence the count of 2.
    self = owner->Subscribe([&] {
        ++calls;
        self.Reset();
        owner.reset();
    });
    auto other = owner->Subscribe([&] { ++calls; });
    owner->Invoke();
    EXPECT_EQ(calls, 2) << "the dispatch finishes on the state it started with";
}

TEST(Event, AListenerTakenOffLetsGoOfWhatItHeldAndItsPlaceServesTheNextOne)
{
    // Screens subscribe each time they are shown; the event reuses the room
    // of removed listeners, which must neither keep their captures alive nor
    // let an old token remove the new listener.
    EventInteger e;
    std::vector<int> calls;
    auto held = std::make_shared<int>(7);
    auto first = e.Subscribe([&calls, held](int v) { calls.push_back(*held + v); });
    auto keep = e.Subscribe([&calls](int v) { calls.push_back(100 + v); });
    first.Reset();
    EXPECT_EQ(held.use_count(), 1) << "the removed listener's capture is released";
    Subscription moved = std::move(first); // an emptied token stays empty
    auto second = e.Subscribe([&calls](int v) { calls.push_back(200 + v); });
    moved.Reset();
    first.Reset();
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<int> { 101, 201 })) << "order of subscription, the new one last";
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(moved.IsActive());
    second.Reset();
    EXPECT_EQ(e.ListenerCount(), 1u);
}
