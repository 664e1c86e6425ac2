// The error box that closes by itself: an unattended run (a script, CI, a
// desktop left alone) is never held by a box nobody answers, and a box the
// player closes ends the wait at once.
#include "XWindows.h"
#include "platform/sdl/SdlTimedMessageBox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The box is shown from a fork of this process, and a fork taken while
// another thread is inside Xlib or the allocator can leave the child waiting
// on a lock nobody holds. So the test's own eyes on the display (looking for
// the box, closing it as a player does) run in a process of their own, forked
// while this one still has a single thread, and the box is shown from the
// main thread, as the game shows it before it starts any worker.
template <typename Watch>
pid_t StartWatcher(Watch watch)
{
    const pid_t watcher = fork();
    if (watcher == 0)
        _exit(watch());
    return watcher;
}

int ExitCodeOf(pid_t process)
{
    int status = 0;
    if (waitpid(process, &status, 0) != process || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

enum WatchResult : int { kSeenAndGone = 0, kNeverSeen = 1, kStillOpen = 2, kNotClosed = 3 };

TEST(TimedMessageBox, ABoxNobodyClosesIsTakenDownAtItsLimitWithNothingLeftOnScreen)
{
    const std::string title = "Timed box nobody closes";
    // Long enough for the box to come up on a busy machine.
    constexpr auto kLimit = 5s;
    const pid_t watcher = StartWatcher([&] {
        const auto deadline = Clock::now() + kLimit + 15s;
        bool seen = false;
        while (Clock::now() < deadline) {
            const bool open = WindowTitledIsOpen(title);
            if (seen && !open)
                return kSeenAndGone;
            seen = seen || open;
            std::this_thread::sleep_for(20ms);
        }
        return seen ? kStillOpen : kNeverSeen;
    });
    ASSERT_GT(watcher, 0);
    const auto start = Clock::now();
    const MessageBoxOutcome outcome = ShowErrorBoxFor(title, "Nobody will press OK.", kLimit);
    const auto waited = Clock::now() - start;
    const int watched = ExitCodeOf(watcher);

    EXPECT_EQ(outcome, MessageBoxOutcome::TimedOut);
    EXPECT_GE(waited, kLimit);
    EXPECT_LT(waited, kLimit + 10s);
    EXPECT_NE(watched, kNeverSeen) << "the box never appeared";
    // The box went with the process that showed it, helper included.
    EXPECT_EQ(watched, kSeenAndGone) << "the box is still on the screen";
}

TEST(TimedMessageBox, ABoxThePlayerClosesEndsTheWaitAtOnce)
{
    const std::string title = "Timed box the player closes";
    const pid_t watcher = StartWatcher([&] {
        // A close asked for while the box is still being set up can be lost,
        // so it is asked again, as a player clicks again, until the box goes.
        const auto deadline = Clock::now() + 30s;
        bool found = false;
        while (Clock::now() < deadline) {
            found = CloseWindowTitled(title) || found;
            std::this_thread::sleep_for(200ms);
            if (found && !WindowTitledIsOpen(title))
                return kSeenAndGone;
        }
        return found ? kNotClosed : kNeverSeen;
    });
    ASSERT_GT(watcher, 0);
    const auto start = Clock::now();
    const MessageBoxOutcome outcome = ShowErrorBoxFor(title, "Press OK.", 60s);
    const auto waited = Clock::now() - start;
    const int watched = ExitCodeOf(watcher);

    EXPECT_EQ(watched, kSeenAndGone) << "the box never appeared or never went";
    EXPECT_EQ(outcome, MessageBoxOutcome::Closed);
    EXPECT_LT(waited, 30s);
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
