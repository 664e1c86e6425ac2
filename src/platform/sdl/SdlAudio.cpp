#include "platform/sdl/SdlAudio.h"

#include "platform/base/AudioClip.h"
#include "platform/base/Log.h"
#include "platform/base/Resources.h"
#include "platform/sdl/SdlMixer.h"

#include <SDL.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace {

constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;

// backendData of a clip that cannot be decoded (or whose length is unknown
// while silent), so it is not tried again.
char g_failed;

// The length of a RIFF/WAVE file in milliseconds, from its header; 0 when
// it cannot be read. Used only while silent, to end voices on time.
std::uint64_t WavMilliseconds(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    char riff[12] {};
    if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return 0;
    auto le32 = [](const unsigned char* p) {
        return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8)
            | (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    };
    std::uint32_t byteRate = 0;
    unsigned char header[8];
    while (in.read(reinterpret_cast<char*>(header), 8)) {
        const std::uint32_t size = le32(header + 4);
        if (std::memcmp(header, "fmt ", 4) == 0) {
            unsigned char fmt[16] {};
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16))
                return 0;
            byteRate = le32(fmt + 8);
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(header, "data", 4) == 0) {
            return byteRate ? static_cast<std::uint64_t>(size) * 1000u / byteRate : 0;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return 0;
}

#if defined(__EMSCRIPTEN__)
// Whether the player has touched, clicked or typed on the page yet: the
// browser's own record of it where it keeps one, else the page's note of
// the first such event (see pre.js).
bool PlayerHasActed()
{
    return EM_ASM_INT({
        if (navigator.userActivation && navigator.userActivation.hasBeenActive)
            return 1;
        return Module.bpPlayerActed === true ? 1 : 0;
    }) != 0;
}
#endif

} // namespace

SdlAudio::SdlAudio(std::function<void()> beforeOpen)
{
    m_opening.startedAt = SDL_GetTicks64();
    auto open = [this, beforeOpen = std::move(beforeOpen)] {
        if (beforeOpen)
            beforeOpen();
        OpenDevice(m_opening);
        m_opened.store(true, std::memory_order_release);
    };
#if defined(__EMSCRIPTEN__)
    // The page has one thread. Opening the sound there takes a good part of
    // a frame on a slow phone, and the browser keeps it suspended until the
    // player acts anyway, so it waits for that; the music that asks for it
    // meanwhile starts the moment it opens.
    m_openOnPage = std::move(open);
#else
    m_worker = std::thread(std::move(open));
#endif
}

// On the worker thread. SDL keeps its error text per thread, so the reasons
// are read here and logged by the main thread.
void SdlAudio::OpenDevice(Opening& opening)
{
    std::string missing;
    const SdlMixer* mix = SdlMixer::Get(missing);
    if (!mix) {
        opening.error = "Audio: no sound mixer (" + missing + "); the game runs silently";
    } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        opening.error = std::string("Audio: no sound device (") + SDL_GetError() + "); the game runs silently";
    } else {
        mix->Init(MIX_INIT_OGG);
        if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            opening.error
                = std::string("Audio: cannot open the sound device (") + Mix_GetError() + "); the game runs silently";
            // Takes back what was started above, since the destructor cleans up only after a
            // device that opened.
            mix->Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        } else {
            mix->AllocateChannels(kInitialChannels);
            opening.mixer = mix;
            opening.open = true;
            const char* driver = SDL_GetCurrentAudioDriver();
            opening.driver = driver ? driver : "unknown";
        }
    }
    opening.endedAt = SDL_GetTicks64();
}

void SdlAudio::StartFrame()
{
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double msPerCount = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    const double work
        = m_frameEndedAt > m_frameStartedAt ? static_cast<double>(m_frameEndedAt - m_frameStartedAt) * msPerCount : 0.0;
    // Late: much later than the loop's usual pace, whatever it is (the
    // desktop slows its loop down on a calm screen).
    bool late = true;
    if (m_frameStartedAt) {
        const double since = static_cast<double>(now - m_frameStartedAt) * msPerCount;
        late = m_usualFrameMs > 0.0 && since > 2.0 * m_usualFrameMs;
        m_usualFrameMs = m_usualFrameMs > 0.0 ? 0.9 * m_usualFrameMs + 0.1 * since : since;
    }
    m_frameStartedAt = now;
    // Before the device may open in this frame: the frame that opens it
    // has spent enough.
    DecodeAhead(late, work);
#if defined(__EMSCRIPTEN__)
    if (m_openOnPage && PlayerHasActed())
        std::exchange(m_openOnPage, nullptr)();
#endif
    Settle();
}

void SdlAudio::EndFrame() { m_frameEndedAt = SDL_GetPerformanceCounter(); }

void SdlAudio::Settle()
{
    if (m_settled || !m_opened.load(std::memory_order_acquire))
        return;
    if (m_worker.joinable())
        m_worker.join();
    m_settled = true;
    if (!m_opening.open) {
        Log::Error(m_opening.error);
        return;
    }
    m_open = true;
    m_mix = m_opening.mixer;
    m_channelVoice.assign(kInitialChannels, -1);
    Log::Info("Audio: " + m_opening.driver + ", open " + std::to_string(m_opening.endedAt - m_opening.startedAt)
        + " ms after the start of the output");
    StartWaitingLoops();
    if (m_paused) {
        m_mix->Pause(-1);
        m_mix->PauseMusic();
    }
}

void SdlAudio::WaitUntilSettled()
{
    if (m_openOnPage)
        std::exchange(m_openOnPage, nullptr)();
    if (m_worker.joinable() && !m_settled)
        while (!m_opened.load(std::memory_order_acquire))
            std::this_thread::yield();
    Settle();
}

// The music asked for while the device was opening starts now, from its
// beginning; effects asked for meanwhile stay silent until their length
// has passed.
void SdlAudio::StartWaitingLoops()
{
    int started = 0, dropped = 0;
    // In the order asked for, so that of two streamed loops the later one
    // ends up on the stream, as it would have with the device open.
    std::vector<int> waiting;
    for (const auto& [voice, v] : m_voices) {
        if (v.waiting)
            waiting.push_back(voice);
        else
            ++dropped;
    }
    std::sort(waiting.begin(), waiting.end());
    for (int voice : waiting) {
        Voice& v = m_voices[voice];
        v.waiting = false;
        if (v.clip->streamed) {
            started += StartStream(voice, v) ? 1 : 0;
            continue;
        }
        Mix_Chunk* chunk = LoadChunk(*v.clip);
        const int channel = chunk ? m_mix->PlayChannelTimed(-1, chunk, -1, -1) : -1;
        if (channel < 0)
            continue; // stays a silent loop, as without a device
        m_channelVoice[static_cast<std::size_t>(channel)] = voice;
        v.channel = channel;
        ApplyVolume(voice, v);
        ++started;
    }
    if (started + dropped > 0)
        Log::Info("Audio: asked for before the device opened: " + std::to_string(started) + " looping (started now), "
            + std::to_string(dropped) + " effects (dropped)");
}

SdlAudio::~SdlAudio()
{
    // The device may still be opening: it is waited for, so that it is
    // closed again.
    if (m_worker.joinable())
        m_worker.join();
    if (!m_settled && m_opening.open) {
        m_settled = true;
        m_open = true;
        m_mix = m_opening.mixer;
    }
    if (m_open) {
        m_mix->HaltMusic();
        m_mix->HaltChannel(-1);
    }
    for (const AudioClip* clip : m_loaded) {
        if (m_open && clip->backendData && clip->backendData != &g_failed) {
            if (clip->streamed)
                m_mix->FreeMusic(static_cast<Mix_Music*>(clip->backendData));
            else
                m_mix->FreeChunk(static_cast<Mix_Chunk*>(clip->backendData));
        }
        clip->backendData = nullptr;
    }
    if (m_open) {
        m_mix->CloseAudio();
        m_mix->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

std::uint64_t SdlAudio::Now() const
{
    const std::uint64_t ticks = SDL_GetTicks64();
    // The clock stands still while paused. With no earlier pause, one begun at tick 5000 still
    // reads 5000 at tick 7000; resumed then, it reads 5500 at tick 7500.
    return ticks - m_pausedTotal - (m_paused ? ticks - m_pausedAt : 0);
}

int SdlAudio::NextVoice()
{
    const int voice = m_nextVoice;
    // Wraps to 0 before the int overflows, so ids stay clear of -1, the answer for no voice.
    m_nextVoice = m_nextVoice == INT_MAX ? 0 : m_nextVoice + 1;
    return voice;
}

// Decodes the clip on its first play (effects whole, streamed clips just
// opened), keeping the result or the failure in backendData. False when it
// cannot be decoded.
bool SdlAudio::Decoded(const AudioClip& clip)
{
    if (clip.backendData == &g_failed)
        return false;
    if (clip.backendData)
        return true;
    m_loaded.push_back(&clip);
    SDL_RWops* file = SDL_RWFromFile(clip.file.c_str(), "rb");
    // The stream reads the file for as long as the clip is kept, and
    // closes it when the clip is freed.
    void* data = clip.streamed ? static_cast<void*>(m_mix->LoadMUS_RW(file, 1))
                               : static_cast<void*>(m_mix->LoadWAV_RW(file, 1));
    if (!data) {
        Log::Error("Audio: cannot decode " + clip.file + ": " + Mix_GetError());
        clip.backendData = &g_failed;
        return false;
    }
    clip.backendData = data;
    return true;
}

// An effect's first play decodes it whole: up to a few milliseconds for
// the longer ones, several times that on a slow phone, and those first
// plays come in the game's busiest frames (lines removed, a combo, the
// game over). So the effects the game has asked for are decoded ahead, one
// in a frame, smallest first, in frames that have time for it: the last
// frame was not late and its work with the decoding, at the speed the last
// decoding went, fits in most of a 60 Hz frame. What never fits (a long
// effect on a slow phone) is decoded on its first play, as before. Files
// still on their way (the page's second package) wait, so as not to be
// taken for broken.
void SdlAudio::DecodeAhead(bool lastFrameLate, double lastFrameWorkMs)
{
    constexpr double kFrameBudgetMs = 12.0;
    if (!m_open || m_paused || lastFrameLate || Resources::StillArriving())
        return;
    const AudioClip* next = nullptr;
    std::uintmax_t nextBytes = 0;
    Resources::VisitAudioClips([&](const AudioClip& clip) {
        if (clip.streamed || clip.backendData)
            return true;
        auto [it, added] = m_fileBytes.try_emplace(&clip, 0);
        if (added) {
            std::error_code error;
            const std::uintmax_t bytes = std::filesystem::file_size(clip.file, error);
            it->second = error ? 0 : bytes;
        }
        if (!next || it->second < nextBytes) {
            next = &clip;
            nextBytes = it->second;
        }
        return true;
    });
    if (!next) {
        if (m_decodedAhead > 0)
            Log::Info("Audio: " + std::to_string(m_decodedAhead) + " effects decoded ahead of their first play, "
                + std::to_string(static_cast<int>(std::lround(m_decodedAheadMs))) + " ms in all");
        m_decodedAhead = 0;
        m_decodedAheadMs = 0.0;
        return;
    }
    if (lastFrameWorkMs + m_decodeMsPerByte * static_cast<double>(nextBytes) > kFrameBudgetMs)
        return;
    const std::uint64_t began = SDL_GetPerformanceCounter();
    Decoded(*next);
    const double took = static_cast<double>(SDL_GetPerformanceCounter() - began) * 1000.0
        / static_cast<double>(SDL_GetPerformanceFrequency());
    m_decodeMsPerByte = took / static_cast<double>(std::max<std::uintmax_t>(nextBytes, 1));
    ++m_decodedAhead;
    m_decodedAheadMs += took;
}

Mix_Chunk* SdlAudio::LoadChunk(const AudioClip& clip)
{
    return !clip.streamed && Decoded(clip) ? static_cast<Mix_Chunk*>(clip.backendData) : nullptr;
}

Mix_Music* SdlAudio::LoadStream(const AudioClip& clip)
{
    return clip.streamed && Decoded(clip) ? static_cast<Mix_Music*>(clip.backendData) : nullptr;
}

bool SdlAudio::StartStream(int voice, Voice& v)
{
    Mix_Music* music = LoadStream(*v.clip);
    if (!music)
        return false;
    // The level first: the stream starts at the level set when it starts.
    v.stream = true;
    const int previous = std::exchange(m_streamVoice, voice);
    ApplyVolume(voice, v);
    // The mixer counts plays, not repeats: once is 1, forever -1.
    if (m_mix->PlayMusic(music, v.loop ? -1 : 1) != 0) {
        Log::Error(std::string("Audio: cannot play ") + v.clip->path + ": " + Mix_GetError());
        v.stream = false;
        m_streamVoice = -1;
        return false;
    }
    if (previous >= 0 && previous != voice)
        m_voices.erase(previous);
    return true;
}

void SdlAudio::ApplyVolume(int voice, const Voice& v) const
{
    const bool onStream = v.stream && m_streamVoice == voice;
    if (v.channel < 0 && !onStream)
        return;
    const int level = v.muted ? 0 : static_cast<int>(std::lround(std::clamp(v.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    if (onStream)
        m_mix->VolumeMusic(level);
    else
        m_mix->Volume(v.channel, level);
}

void SdlAudio::ForgetEndedSilentVoices()
{
    const std::uint64_t now = Now();
    std::erase_if(m_voices, [now](const auto& entry) {
        const Voice& v = entry.second;
        return v.channel < 0 && !v.stream && !v.loop && v.endsAt <= now;
    });
}

int SdlAudio::Play(const AudioClip* clip, bool loop, float volume, bool muted)
{
    Settle();
    if (!clip)
        return -1;
    Voice v;
    v.volume = volume;
    v.muted = muted;
    v.loop = loop;
    v.clip = clip;
    v.waiting = loop && !m_settled;
    ForgetEndedSilentVoices();

    if (!m_open) {
        // The length of the clip stands in for playing it.
        std::uint64_t length = 0;
        if (clip->backendData != &g_failed) {
            length = WavMilliseconds(clip->file);
            // Not a readable WAV: it "ends" at once, and for good once it
            // is known that no device will decode it either.
            if (length == 0 && !loop && m_settled) {
                m_loaded.push_back(clip);
                clip->backendData = &g_failed;
            }
        }
        v.endsAt = Now() + length;
        const int voice = NextVoice();
        m_voices[voice] = v;
        return voice;
    }

    if (clip->streamed) {
        const int voice = NextVoice();
        if (!StartStream(voice, v))
            return -1;
        m_voices[voice] = v;
        return voice;
    }
    Mix_Chunk* chunk = LoadChunk(*clip);
    if (!chunk)
        return -1;
    int channel = m_mix->PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    if (channel < 0 && static_cast<int>(m_channelVoice.size()) < kMaxChannels) {
        // Every channel busy: add more and try once again.
        const int more = std::min(kMaxChannels, static_cast<int>(m_channelVoice.size()) * 2);
        m_mix->AllocateChannels(more);
        m_channelVoice.resize(static_cast<std::size_t>(more), -1);
        channel = m_mix->PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    }
    if (channel < 0) {
        Log::Error(std::string("Audio: cannot play ") + clip->path + ": " + Mix_GetError());
        return -1;
    }
    const int voice = NextVoice();
    if (const int previous = m_channelVoice[static_cast<std::size_t>(channel)]; previous >= 0)
        m_voices.erase(previous);
    m_channelVoice[static_cast<std::size_t>(channel)] = voice;
    v.channel = channel;
    m_voices[voice] = v;
    ApplyVolume(voice, v);
    return voice;
}

void SdlAudio::Stop(int voice)
{
    Settle();
    auto it = m_voices.find(voice);
    if (it == m_voices.end())
        return;
    if (it->second.channel >= 0) {
        m_mix->HaltChannel(it->second.channel);
        m_channelVoice[static_cast<std::size_t>(it->second.channel)] = -1;
    }
    if (it->second.stream && m_streamVoice == voice) {
        m_mix->HaltMusic();
        m_streamVoice = -1;
    }
    m_voices.erase(it);
}

void SdlAudio::SetMuted(int voice, bool muted)
{
    Settle();
    auto it = m_voices.find(voice);
    if (it == m_voices.end())
        return;
    it->second.muted = muted;
    ApplyVolume(voice, it->second);
}

void SdlAudio::SetVolume(int voice, float volume)
{
    Settle();
    auto it = m_voices.find(voice);
    if (it == m_voices.end())
        return;
    it->second.volume = volume;
    ApplyVolume(voice, it->second);
}

bool SdlAudio::IsPlaying(int voice) const
{
    auto it = m_voices.find(voice);
    if (it == m_voices.end())
        return false;
    const Voice& v = it->second;
    if (v.stream)
        return m_streamVoice == voice && m_mix->PlayingMusic() != 0;
    if (v.channel < 0)
        return v.loop || Now() < v.endsAt;
    return m_channelVoice[static_cast<std::size_t>(v.channel)] == voice && m_mix->Playing(v.channel) != 0;
}

void SdlAudio::SetPaused(bool paused)
{
    Settle();
    if (paused == m_paused)
        return;
    if (paused)
        m_pausedAt = SDL_GetTicks64();
    else
        m_pausedTotal += SDL_GetTicks64() - m_pausedAt;
    m_paused = paused;
    if (!m_open)
        return;
    if (paused) {
        m_mix->Pause(-1);
        m_mix->PauseMusic();
    } else {
        m_mix->Resume(-1);
        m_mix->ResumeMusic();
    }
}
