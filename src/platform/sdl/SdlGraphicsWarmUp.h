#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

// Loads the system's OpenGL driver on a worker thread while the main
// thread reads the tables and opens the display and the window. On Mesa
// the driver and its shader compiler (LLVM) are tens of megabytes to map
// and relocate, and their one-time set-up runs on first use: done here
// ahead, the renderer is made in a fraction of the time. The worker opens
// an EGL display of its own that draws nowhere; once the renderer exists
// it lets it go (the driver stays loaded for the renderer's display). Where
// there is no EGL, or it answers no such display, nothing happens.
class SdlGraphicsWarmUp {
public:
    SdlGraphicsWarmUp();
    // Lets the display go and waits for the worker.
    ~SdlGraphicsWarmUp();
    SdlGraphicsWarmUp(const SdlGraphicsWarmUp&) = delete;
    SdlGraphicsWarmUp& operator=(const SdlGraphicsWarmUp&) = delete;

    // The renderer is made: the worker may let its display go, without
    // the caller waiting for it.
    void Release();

private:
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_release = false;
    std::thread m_worker;
};
