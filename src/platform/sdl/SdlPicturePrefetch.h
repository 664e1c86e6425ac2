#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

// Decodes pictures on a worker thread ahead of their first draw: the
// first screens' pictures decode while the display, the window and the
// renderer are being made, so that the first frame only uploads them.
// Where there are no threads (the page), the caller decodes them one at a
// time with DecodeNext, in steps of its own.
class SdlPicturePrefetch {
public:
    enum class Decoding {
        OnWorker, // a worker of its own decodes the files in order
        OnCaller, // DecodeNext (or Take) decodes them on the caller's thread
    };
#if defined(__EMSCRIPTEN__)
    static constexpr Decoding kPlatformDecoding = Decoding::OnCaller;
#else
    static constexpr Decoding kPlatformDecoding = Decoding::OnWorker;
#endif

    // Starts decoding the files, in order, or waits for DecodeNext.
    explicit SdlPicturePrefetch(std::vector<std::string> files, Decoding decoding = kPlatformDecoding);
    // Waits for the worker; frees what was never taken.
    ~SdlPicturePrefetch();
    SdlPicturePrefetch(const SdlPicturePrefetch&) = delete;
    SdlPicturePrefetch& operator=(const SdlPicturePrefetch&) = delete;

    // The decoded picture of a file, handed over once (the caller frees
    // it): waits while the worker has not got to it yet (decoding on the
    // caller: decodes it now). nullptr for a file
    // not asked for, one already taken, or one that cannot be decoded (the
    // caller's own load then says why).
    SDL_Surface* Take(const std::string& file);
    // Whether every picture has been handed over.
    bool AllTaken();
    // Decoding on the caller: decodes the next picture not decoded yet and
    // answers whether any is left. On a worker: answers false.
    bool DecodeNext();

private:
    struct Picture {
        std::string file;
        SDL_Surface* surface = nullptr;
        bool decoded = false;
        bool taken = false;
    };

    std::mutex m_mutex;
    std::condition_variable m_decoded;
    std::vector<Picture> m_pictures;
    std::thread m_worker;
    bool m_onCaller = false;
};
