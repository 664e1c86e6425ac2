#include "platform/web/WebPage.h"

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"

#include <SDL.h>
#include <emscripten.h>

#include <cmath>

namespace {

EM_JS(void, bp_request_flush, (), {
    if (Module.bpStorage)
        Module.bpStorage.flush();
});

EM_JS(int, bp_assets_arriving, (), {
    return Module.bpRest && !Module.bpRest.ready ? 1 : 0;
});

EM_JS(int, bp_can_vibrate, (), {
    return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function' ? 1 : 0;
});

// The pattern as milliseconds on, off, on ...; a browser that refuses
// (no user gesture yet, a page in the background) simply does not buzz.
EM_JS(void, bp_vibrate, (const int* pattern, int count), {
    var list = [];
    for (var i = 0; i < count; i++)
        list.push(HEAP32[(pattern >> 2) + i]);
    try {
        navigator.vibrate(list);
    } catch (e) {
    }
});

EM_JS(int, bp_storage_problem, (), {
    return Module.bpStorage ? Module.bpStorage.problem : 0;
});

EM_JS(void, bp_keep_data, (), {
    if (Module.bpStorage && Module.bpStorage.keep)
        Module.bpStorage.keep("the player has a record");
});

EM_JS(void, bp_game_started, (), {
    if (Module.bpGameStarted)
        Module.bpGameStarted();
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
    // A new screen's pictures and texts are readied over several frames
    // of at most this much work, so that no task of the page runs long
    // (an audit counts every task over 50 ms on a phone four times slower)
    // and a 60 Hz display still gets every frame on time; within that, the
    // fewer frames the sooner the new screen shows.
    options.frameBudget = 0.012;
    return options;
}

void RequestFlush() { bp_request_flush(); }

void GameStarted() { bp_game_started(); }

void GameEnded(int status) { bp_game_ended(status); }

bool AssetsArriving() { return bp_assets_arriving() != 0; }

std::function<void(const std::vector<int>&)> Vibrator()
{
    if (!bp_can_vibrate())
        return {};
    return [](const std::vector<int>& pattern) {
        if (!pattern.empty())
            bp_vibrate(pattern.data(), static_cast<int>(pattern.size()));
    };
}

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

// The strips of the viewport the phone covers (env(safe-area-inset-*), in
// CSS pixels), sent by the page at start and whenever the viewport changes.
extern "C" EMSCRIPTEN_KEEPALIVE void bp_safe_area(float top, float bottom, float left, float right)
{
    Engine* engine = Engine::Current();
    auto* backend = engine ? dynamic_cast<SdlBackend*>(&engine->GetBackend()) : nullptr;
    if (!backend)
        return;
    auto clean = [](float v) { return std::isfinite(v) && v > 0.0f ? std::min(v, 400.0f) : 0.0f; };
    backend->SetSafeArea(clean(top), clean(bottom), clean(left), clean(right));
}

// A phone turned on its side: the page covers the game with a notice and
// the game pauses as when the page is hidden (saving what it has); turned
// upright again, it resumes.
extern "C" EMSCRIPTEN_KEEPALIVE void bp_sideways(int sideways)
{
    Log::Info(sideways ? "Page: the phone is on its side" : "Page: the phone is upright again; resuming");
    SDL_Event e {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = sideways ? SDL_WINDOWEVENT_HIDDEN : SDL_WINDOWEVENT_SHOWN;
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
}
