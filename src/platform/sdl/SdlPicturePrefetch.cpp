/*
 * Loads a list of picture files into SDL surfaces and hands each out at most once. With a worker,
 * results are published one by one under m_mutex and Take sleeps on m_decoded until its own is
 * ready; without one, DecodeNext and Take load on the calling thread.
 */
#include "platform/sdl/SdlPicturePrefetch.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

SdlPicturePrefetch::SdlPicturePrefetch(std::vector<std::string> files, Decoding decoding)
    : m_onCaller(decoding == Decoding::OnCaller)
{
    for (std::string& file : files)
        m_pictures.push_back(Picture { std::move(file) });
    // The list is complete before the thread starts, because the worker walks it without the lock.
    if (m_onCaller)
        return;
    // The worker reads only the file names, which no one changes.
    m_worker = std::thread([this] {
        for (std::size_t i = 0; i < m_pictures.size(); ++i) {
            // Loading happens outside the lock, so Take can fetch finished pictures meanwhile.
            SDL_Surface* surface = IMG_Load(m_pictures[i].file.c_str());
            std::lock_guard lock(m_mutex);
            m_pictures[i].surface = surface;
            // Set after a failed load too, or Take would wait forever.
            m_pictures[i].decoded = true;
            m_decoded.notify_all();
        }
    });
}

SdlPicturePrefetch::~SdlPicturePrefetch()
{
    // The worker must have stopped writing surfaces before they are freed.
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
        if (m_onCaller && !picture.decoded) {
            picture.surface = IMG_Load(picture.file.c_str());
            picture.decoded = true;
        }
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

bool SdlPicturePrefetch::DecodeNext()
{
    if (!m_onCaller)
        return false;
    std::lock_guard lock(m_mutex);
    auto next = std::find_if(m_pictures.begin(), m_pictures.end(), [](const Picture& p) { return !p.decoded && !p.taken; });
    if (next == m_pictures.end())
        return false;
    next->surface = IMG_Load(next->file.c_str());
    next->decoded = true;
    // Entries before next are already decoded or taken, so the search starts after it.
    return std::any_of(next + 1, m_pictures.end(), [](const Picture& p) { return !p.decoded && !p.taken; });
}
