#pragma once

#include "platform/sdl/SdlBackend.h"
#include "platform/storage/FolderLock.h"

#include <functional>
#include <memory>

// The `blockpuzzle` executable: reads the command line, sets up the data
// folder, the preference store, the device and the window, registers the
// scenes and runs the frame loop until the game quits. Answers the exit
// status: 0 on a normal quit, 1 when something needed is missing (a
// display, the data folder, tables the checker accepts) or the data folder is in
// use by another copy, 2 on a bad command line or script.
namespace App {

// What the driver of the frame loop asks of the start-up: the window it
// wants, how the data folder is kept to one copy (none: a lock file in
// it), a call after every commit of the preference store (the web page
// copies the data folder to the browser's storage then), and whether
// assets are still arriving (the web page's second package).
struct StartOptions {
    SdlBackendOptions window;
    FolderLocker* locker = nullptr;
    std::function<void()> afterCommit;
    std::function<bool()> assetsArriving;
};

struct Session;
// Owns a session from outside App.cpp, where Session is incomplete.
struct SessionDelete {
    void operator()(Session* session) const;
};
using SessionPtr = std::unique_ptr<Session, SessionDelete>;

// Everything up to the first frame. Answers no session when the game is
// not to run (help, table check, simulation, an error); status then holds
// the exit status.
SessionPtr Start(int argc, char** argv, const StartOptions& options, int& status);

// One frame in the engine's phase order (script and autoplay input first).
// Answers false once the game has quit. It never waits: the driver decides
// when the next frame comes.
bool Frame(Session& session);

// The quit: components hear it, the engine and the window close. Answers
// the exit status.
int Finish(SessionPtr session);

// The desktop driver: Start, frames paced by the display, Finish.
int Run(int argc, char** argv);

} // namespace App
