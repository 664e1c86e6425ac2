// main() of the web page. The browser owns the loop: each display refresh
// calls one frame, and control goes back to the page between frames, so
// nothing waits or spins here.
#include "app/App.h"
#include "platform/base/Log.h"
#include "platform/base/Prefs.h"
#include "record/DataManager.h"
#include "platform/web/WebFolderLock.h"
#include "platform/web/WebPage.h"

#include <emscripten.h>

#include <memory>
#include <string>
#include <vector>

namespace {

App::SessionPtr g_session;
// The start, while its steps still run: one step per turn of the loop, so
// that each is a task of its own and the browser draws and answers between
// them. Its turns come as soon as the browser is free rather than on
// display refreshes; the frames' own pacing (what the renderer set, the
// display's refresh unless it said otherwise) is kept for after it.
std::unique_ptr<App::StartInSteps> g_starting;
int g_framesTiming = EM_TIMING_RAF;
int g_framesTimingValue = 1;

void TakeStepsAtOnce()
{
    int mode = 0, value = 0;
    emscripten_get_main_loop_timing(&mode, &value);
    if (mode == EM_TIMING_SETIMMEDIATE)
        return;
    g_framesTiming = mode;
    g_framesTimingValue = value;
    emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
}

// One step of the start; once it has ended, the session (or the reason
// there is none) is taken over and the first frame comes on the next turn.
void StartStep()
{
    if (g_starting->RunNextStep()) {
        TakeStepsAtOnce();
        return;
    }
    App::StartResult started = g_starting->TakeResult();
    g_starting.reset();
    emscripten_set_main_loop_timing(g_framesTiming, g_framesTimingValue);
    g_session = std::move(started.session);
    WebPage::GameStarted();
    if (!g_session) {
        emscripten_cancel_main_loop();
        WebPage::GameEnded(App::ExitCode(started.status));
    }
}

// What the page knows of the browser's storage reaches the store before
// each frame, so the storage notice tells it as it tells a desktop's disk.
void WatchBrowserStorage()
{
    static bool keepAsked = false;
    Prefs& prefs = Prefs::Store();
    const StorageProblem problem = WebPage::BrowserStorageProblem();
    if (problem != prefs.BackingProblem()) {
        Log::Info(std::string("Page: the browser's storage ")
            + (problem == StorageProblem::None ? "takes writes again" : "lets the game down; playing from memory"));
        prefs.SetBackingProblem(problem);
    }
    // A record worth keeping: a game has been played to a score.
    if (!keepAsked && DataManager::Instance().m_score_best > 0) {
        keepAsked = true;
        WebPage::AskToKeepData();
    }
}

void OneFrame()
{
    if (g_starting) {
        StartStep();
        return;
    }
    if (!g_session)
        return;
    WatchBrowserStorage();
    if (App::Frame(*g_session))
        return;
    emscripten_cancel_main_loop();
    const int status = App::Finish(std::move(g_session));
    WebPage::RequestFlush();
    WebPage::GameEnded(status);
}

} // namespace

int main(int argc, char** argv)
{
    // The loop exists before the window so that the renderer's vsync
    // setting applies to it (frames on the browser's animation frames).
    // The start's steps run on its first turns; main itself only sets
    // them up, so that the page's script goes on at once.
    emscripten_set_main_loop(OneFrame, 0, 0);
    static WebFolderLocker locker;
    App::StartOptions start;
    start.window = WebPage::WindowOptions();
    start.locker = &locker;
    start.afterCommit = [] { WebPage::RequestFlush(); };
    start.assetsArriving = [] { return WebPage::AssetsArriving(); };
    start.vibrator = WebPage::Vibrator();
    start.smallSteps = true;
    // The steps read the command line after main has returned, when the
    // runtime may have reused the memory it was passed in.
    static std::vector<std::string> arguments(argv, argv + argc);
    static std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    g_starting = std::make_unique<App::StartInSteps>(argc, pointers.data(), start);
    TakeStepsAtOnce();
    return 0;
}
