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

namespace {

App::SessionPtr g_session;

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
    emscripten_set_main_loop(OneFrame, 0, 0);
    static WebFolderLocker locker;
    App::StartOptions start;
    start.window = WebPage::WindowOptions();
    start.locker = &locker;
    start.afterCommit = [] { WebPage::RequestFlush(); };
    start.assetsArriving = [] { return WebPage::AssetsArriving(); };
    start.vibrator = WebPage::Vibrator();
    App::StartResult started = App::Start(argc, argv, start);
    g_session = std::move(started.session);
    if (!g_session) {
        emscripten_cancel_main_loop();
        WebPage::GameEnded(App::ExitCode(started.status));
    }
    return 0;
}
