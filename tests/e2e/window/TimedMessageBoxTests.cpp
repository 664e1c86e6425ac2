// The error box that closes by itself: an unattended run (a script, CI, a
// desktop left alone) is never held by a box nobody answers, and a box the
// player closes ends the wait at once.
#include "XWindows.h"
#include "platform/sdl/SdlTimedMessageBox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

bool WaitFor(bool (*check)(const std::string&), const std::string& title, std::chrono::milliseconds limit)
{
    const auto deadline = Clock::now() + limit;
    while (!check(title)) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

TEST(TimedMessageBox, ABoxNobodyClosesIsTakenDownAtItsLimitWithNothingLeftOnScreen)
{
    const std::string title = "Timed box nobody closes";
    // Long enough for the box to come up on a busy machine.
    constexpr auto kLimit = 5s;
    const auto start = Clock::now();
    auto shown = std::async(std::launch::async, [&] { return ShowErrorBoxFor(title, "Nobody will press OK.", kLimit); });
    bool seen = false;
    while (shown.wait_for(20ms) != std::future_status::ready)
        seen = seen || WindowTitledIsOpen(title);
    const MessageBoxOutcome outcome = shown.get();
    const auto waited = Clock::now() - start;

    EXPECT_TRUE(seen) << "the box never appeared";
    EXPECT_EQ(outcome, MessageBoxOutcome::TimedOut);
    EXPECT_GE(waited, kLimit);
    EXPECT_LT(waited, kLimit + 10s);
    // The box went with the process that showed it, helper included.
    EXPECT_TRUE(WaitFor([](const std::string& t) { return !WindowTitledIsOpen(t); }, title, 5s))
        << "the box is still on the screen";
}

TEST(TimedMessageBox, ABoxThePlayerClosesEndsTheWaitAtOnce)
{
    const std::string title = "Timed box the player closes";
    const auto start = Clock::now();
    auto shown = std::async(std::launch::async, [&] { return ShowErrorBoxFor(title, "Press OK.", 60s); });
    EXPECT_TRUE(WaitFor(CloseWindowTitled, title, 10s)) << "the box never appeared";
    const MessageBoxOutcome outcome = shown.get();

    EXPECT_EQ(outcome, MessageBoxOutcome::Closed);
    EXPECT_LT(Clock::now() - start, 30s);
}

TEST(TimedMessageBox, WithoutADisplayItAnswersAtOnceThatNothingWasShown)
{
    std::optional<std::string> display;
    if (const char* named = std::getenv("DISPLAY"))
        display = named;
    ::unsetenv("DISPLAY");
    const auto start = Clock::now();
    const MessageBoxOutcome outcome = ShowErrorBoxFor("Timed box without a display", "Nowhere to show this.", 60s);
    const auto waited = Clock::now() - start;
    if (display)
        ::setenv("DISPLAY", display->c_str(), 1);

    EXPECT_EQ(outcome, MessageBoxOutcome::NotShown);
    EXPECT_LT(waited, 10s);
}

} // namespace
