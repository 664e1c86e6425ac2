#include "platform/Event.h"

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
    token.Reset();
    e.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.ListenerCount(), 0u);
}

TEST(Event, ATokenMayOutliveItsEvent)
{
    Subscription token;
    {
        EventVoid e;
        token = e.Subscribe([] {});
    }
    token.Reset(); // must not touch the dead event
    SUCCEED();
}

TEST(Event, AListenerRemovedDuringADispatchIsNotCalled)
{
    EventVoid e;
    std::vector<int> calls;
    Subscription second;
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
    self = owner->Subscribe([&] {
        ++calls;
        self.Reset();
        owner.reset();
    });
    auto other = owner->Subscribe([&] { ++calls; });
    owner->Invoke();
    EXPECT_EQ(calls, 2) << "the dispatch finishes on the state it started with";
}
