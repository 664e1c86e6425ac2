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
    // Starts decoding the files, in order (on the page: waits for
    // DecodeNext).
    explicit SdlPicturePrefetch(std::vector<std::string> files);
    // Waits for the worker; frees what was never taken.
    ~SdlPicturePrefetch();
    SdlPicturePrefetch(const SdlPicturePrefetch&) = delete;
    SdlPicturePrefetch& operator=(const SdlPicturePrefetch&) = delete;

    // The decoded picture of a file, handed over once (the caller frees
    // it): waits while the worker has not got to it yet (on the page,
    // decodes it now). nullptr for a file
    // not asked for, one already taken, or one that cannot be decoded (the
    // caller's own load then says why).
    SDL_Surface* Take(const std::string& file);
    // Whether every picture has been handed over.
    bool AllTaken();
    // On the page, decodes the next picture not decoded yet; answers
    // whether any is left. Elsewhere the worker does it: answers false.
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
    bool m_onCaller = false; // decoded by DecodeNext or Take, not a worker
};
