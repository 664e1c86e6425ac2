#include "platform/web/WebPage.h"

#include <SDL.h>
#include <emscripten.h>

namespace {

EM_JS(void, bp_request_flush, (), {
    if (Module.bpStorage)
        Module.bpStorage.flush();
});

EM_JS(int, bp_assets_arriving, (), {
    return Module.bpRest && !Module.bpRest.ready ? 1 : 0;
});

EM_JS(int, bp_storage_problem, (), {
    return Module.bpStorage ? Module.bpStorage.problem : 0;
});

EM_JS(void, bp_keep_data, (), {
    if (Module.bpStorage && Module.bpStorage.keep)
        Module.bpStorage.keep("the player has a record");
});

EM_JS(void, bp_game_ended, (int status), {
    if (Module.bpGameEnded)
        Module.bpGameEnded(status);
});

} // namespace

namespace WebPage {

SdlBackendOptions WindowOptions()
{
    SdlBackendOptions options;
    // The page's style sizes the canvas to the viewport; SDL reads that
    // size, so these numbers only matter until the first layout.
    options.width = EM_ASM_INT({ return window.innerWidth || 390; });
    options.height = EM_ASM_INT({ return window.innerHeight || 844; });
    options.fitToDisplay = false;
    return options;
}

void RequestFlush() { bp_request_flush(); }

void GameEnded(int status) { bp_game_ended(status); }

bool AssetsArriving() { return bp_assets_arriving() != 0; }

StorageProblem BrowserStorageProblem()
{
    // The page's codes (pre.js): 1 the browser keeps no data, 2 its quota
    // is used up.
    switch (bp_storage_problem()) {
    case 1:
        return StorageProblem::BrowserRefused;
    case 2:
        return StorageProblem::BrowserFull;
    default:
        return StorageProblem::None;
    }
}

void AskToKeepData() { bp_keep_data(); }

} // namespace WebPage

// The browser's back gesture (history back) is the phone's back key. The
// page turns the gesture into this call and stays where it is.
extern "C" EMSCRIPTEN_KEEPALIVE void bp_back_gesture()
{
    for (Uint32 type : { SDL_KEYDOWN, SDL_KEYUP }) {
        SDL_Event e {};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = SDLK_AC_BACK;
        e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        e.common.timestamp = SDL_GetTicks();
        SDL_PushEvent(&e);
    }
}
