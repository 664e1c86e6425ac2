/*
 * Decodes a list of pictures on one worker thread and hands each surface to whoever takes it. The
 * list is filled before the thread starts and does not grow afterwards, so the worker can walk it
 * without the lock; the surface and the two flags change under the mutex.
 */
#include "platform/sdl/SdlPicturePrefetch.h"

#include <SDL.h>
#include <SDL_image.h>

SdlPicturePrefetch::SdlPicturePrefetch(std::vector<std::string> files)
{
#if defined(__EMSCRIPTEN__)
    // The page has one thread: its pictures load when first drawn.
    (void)files;
    return;
#endif
    for (std::string& file : files)
        m_pictures.push_back(Picture { std::move(file) });
    // The worker reads only the file names, which no one changes.
    m_worker = std::thread([this] {
        for (std::size_t i = 0; i < m_pictures.size(); ++i) {
            // Decoding runs outside the lock, so Take can hand over finished pictures meanwhile.
            SDL_Surface* surface = IMG_Load(m_pictures[i].file.c_str());
            std::lock_guard lock(m_mutex);
            m_pictures[i].surface = surface;
            m_pictures[i].decoded = true;
            m_decoded.notify_all();
        }
    });
}

SdlPicturePrefetch::~SdlPicturePrefetch()
{
    if (m_worker.joinable())
        m_worker.join();
    for (Picture& picture : m_pictures)
        if (!picture.taken && picture.surface)
            SDL_FreeSurface(picture.surface);
}

SDL_Surface* SdlPicturePrefetch::Take(const std::string& file)
{
    std::unique_lock lock(m_mutex);
    for (Picture& picture : m_pictures) {
        if (picture.file != file || picture.taken)
            continue;
        // decoded is set even when loading failed, so this wait ends with a null surface instead
        // of hanging.
        m_decoded.wait(lock, [&] { return picture.decoded; });
        picture.taken = true;
        return picture.surface;
    }
    return nullptr;
}

bool SdlPicturePrefetch::AllTaken()
{
    std::lock_guard lock(m_mutex);
    for (const Picture& picture : m_pictures)
        if (!picture.taken)
            return false;
    return true;
}
