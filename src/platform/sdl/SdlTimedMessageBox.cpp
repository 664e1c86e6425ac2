#include "platform/sdl/SdlTimedMessageBox.h"

#include <SDL.h>

#if !defined(__EMSCRIPTEN__)
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <thread>

// This file holds the POSIX process calls of the message box (fork, a
// process group, waitpid, kill); the page has none of them and shows the
// box in place, where the browser's own dialog never blocks a run.
MessageBoxOutcome ShowErrorBoxFor(const std::string& title, const std::string& message, std::chrono::milliseconds limit)
{
#if defined(__EMSCRIPTEN__)
    (void)limit;
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0
        ? MessageBoxOutcome::Closed
        : MessageBoxOutcome::NotShown;
#else
    // Nothing buffered may be written twice, once by each process.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return MessageBoxOutcome::NotShown;
    if (child == 0) {
        setpgid(0, 0);
        const int shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
        // No atexit handlers or static destructors of the parent's state.
        _exit(shown == 0 ? 0 : 1);
    }
    // Both sides set the group, so a kill below finds it whichever runs first.
    setpgid(child, child);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? MessageBoxOutcome::Closed : MessageBoxOutcome::NotShown;
        if (done < 0)
            return MessageBoxOutcome::NotShown;
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The box and the helper SDL forked to draw it go together.
    kill(-child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    return MessageBoxOutcome::TimedOut;
#endif
}
