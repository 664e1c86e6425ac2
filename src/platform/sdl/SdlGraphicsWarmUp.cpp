#include "platform/sdl/SdlGraphicsWarmUp.h"

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#define BP_GRAPHICS_WARM_UP 1
#endif

namespace {

#ifdef BP_GRAPHICS_WARM_UP
// The few EGL entry points used, looked up at run time: the game does not
// link EGL itself (SDL loads it when it needs it).
using EglDisplay = void*;
using GetProcAddress = void* (*)(const char*);
using GetPlatformDisplay = EglDisplay (*)(unsigned platform, void* nativeDisplay, const int* attributes);
using Initialize = unsigned (*)(EglDisplay, int* major, int* minor);
using Terminate = unsigned (*)(EglDisplay);
using ReleaseThread = unsigned (*)();
// EGL_MESA_platform_surfaceless: a display with no window system behind
// it, so the worker never talks to the X server the main thread uses.
constexpr unsigned kPlatformSurfaceless = 0x31DD;
#endif

} // namespace

SdlGraphicsWarmUp::SdlGraphicsWarmUp()
{
#ifdef BP_GRAPHICS_WARM_UP
    m_worker = std::thread([this] { Run(); });
#endif
}

SdlGraphicsWarmUp::~SdlGraphicsWarmUp()
{
    Release();
    if (m_worker.joinable())
        m_worker.join();
}

void SdlGraphicsWarmUp::Release()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_release = true;
    }
    m_released.notify_all();
}

void SdlGraphicsWarmUp::Run()
{
#ifdef BP_GRAPHICS_WARM_UP
    void* egl = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!egl)
        return;
    const auto getProc = reinterpret_cast<GetProcAddress>(dlsym(egl, "eglGetProcAddress"));
    const auto initialize = reinterpret_cast<Initialize>(dlsym(egl, "eglInitialize"));
    const auto terminate = reinterpret_cast<Terminate>(dlsym(egl, "eglTerminate"));
    const auto releaseThread = reinterpret_cast<ReleaseThread>(dlsym(egl, "eglReleaseThread"));
    const auto getDisplay
        = getProc ? reinterpret_cast<GetPlatformDisplay>(getProc("eglGetPlatformDisplayEXT")) : nullptr;
    EglDisplay display = getDisplay && initialize ? getDisplay(kPlatformSurfaceless, nullptr, nullptr) : nullptr;
    int major = 0, minor = 0;
    const bool initialized = display && initialize(display, &major, &minor) != 0;
    {
        // Held until the renderer has its own display on the same driver:
        // letting go earlier could unload the driver again.
        std::unique_lock<std::mutex> lock(m_mutex);
        m_released.wait(lock, [this] { return m_release; });
    }
    if (initialized && terminate)
        terminate(display);
    if (releaseThread)
        releaseThread();
    dlclose(egl);
#endif
}
