#pragma once

#include "platform/sdl/SdlBackend.h"
#include "platform/storage/FolderLock.h"

#include <functional>
#include <memory>
#include <vector>

// The `blockpuzzle` executable: reads the command line, sets up the data
// folder, the preference store, the device and the window, registers the
// scenes and runs the frame loop until the game quits.
namespace App {

// The process's exit status, one value per meaning.
enum class ExitStatus : int {
    // A normal quit; also --help, a sound --check-tables and a simulation.
    Done = 0,
    // The game cannot run here: something it needs is missing or unsound
    // (a display, the data folder or the screenshot folder, tables the
    // checker accepts, screenshots that could be written), or another copy
    // is using the data folder.
    CannotRun = 1,
    // The command line or the script is wrong; nothing was started.
    BadCommandLine = 2,
};

constexpr int ExitCode(ExitStatus status) { return static_cast<int>(status); }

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
    // The device's vibration, where the platform has one (the page).
    std::function<void(const std::vector<int>&)> vibrator;
    // The long work of the start cut into small steps, for a driver whose
    // every step is a task that holds the page (the page, which has no
    // workers either): the first screens' pictures decoded and made into
    // textures one a step, the preference store opened in two steps, the
    // intro's start-up steps each in a frame of their own.
    bool smallSteps = false;
};

struct Session;
// Owns a session from outside App.cpp, where Session is incomplete.
struct SessionDelete {
    void operator()(Session* session) const;
};
using SessionPtr = std::unique_ptr<Session, SessionDelete>;

// What the start-up answers: a session ready for its first frame, or none
// when the game is not to run (help, table check, simulation, an error),
// with the status the process exits with.
struct StartResult {
    SessionPtr session;
    ExitStatus status = ExitStatus::Done;
};

// Everything up to the first frame, as a sequence of named steps; the first
// step that stops the start decides the result.
StartResult Start(int argc, char** argv, const StartOptions& options);

class Startup;
// The same start, one step at a time, for a driver that gives control
// back between steps: on the page each step is then a task of its own, so
// the browser draws and answers the player between them. The steps, their
// order and the result are those of Start.
class StartInSteps {
public:
    StartInSteps(int argc, char** argv, const StartOptions& options);
    ~StartInSteps();
    StartInSteps(const StartInSteps&) = delete;
    StartInSteps& operator=(const StartInSteps&) = delete;

    // Runs the next step. Answers false once the start has ended (every
    // step ran, or one stopped it); TakeResult then answers, once.
    bool RunNextStep();
    StartResult TakeResult();

private:
    std::unique_ptr<Startup> m_startup;
};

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
