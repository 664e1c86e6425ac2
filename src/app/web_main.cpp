// main() of the web page. The browser owns the loop: each display refresh
// calls one frame, and control goes back to the page between frames, so
// nothing waits or spins here.
#include "app/App.h"
#include "platform/web/WebFolderLock.h"
#include "platform/web/WebPage.h"

#include <emscripten.h>

#include <memory>

namespace {

App::SessionPtr g_session;

void OneFrame()
{
    if (!g_session)
        return;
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
    int status = 0;
    g_session = App::Start(argc, argv, start, status);
    if (!g_session) {
        emscripten_cancel_main_loop();
        WebPage::GameEnded(status);
    }
    return 0;
}
