#pragma once

#include <chrono>
#include <string>

// How a message box shown for a limited time went.
enum class MessageBoxOutcome {
    Closed,    // the player closed it (or pressed its button)
    TimedOut,  // nobody did within the limit: it was taken down
    NotShown,  // there is no display (or no way to show a box here)
};

// Shows SDL's simple error box and waits for it at most `limit`. A box that
// only a person can close would hold an unattended run (a script, CI, a
// desktop session left alone) for ever; this one goes away by itself.
//
// NOTE: SDL's box cannot be closed from the outside, so on POSIX systems it
// is shown by a child process in a process group of its own, which is
// killed, with the helper SDL forks in turn, when the limit passes. Call it
// before any thread of the game's has started: a child forked beside
// running threads can wait forever on a lock one of them held.
MessageBoxOutcome ShowErrorBoxFor(const std::string& title, const std::string& message, std::chrono::milliseconds limit);
