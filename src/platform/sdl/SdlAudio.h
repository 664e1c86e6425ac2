#pragma once

#include "platform/engine/Backend.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;
struct SdlMixer;

// Sound through SDL_mixer (reached through SdlMixer): every effect is a
// mixer channel playing a clip decoded whole on its first play; a streamed
// clip (music) plays on the mixer's one music stream, decoded as it goes,
// so one streamed clip plays at a time and a new one replaces it. When no
// audio device opens (no sound card, a bad SDL_AUDIODRIVER, no SDL_mixer
// library) the output says so once in the log and carries on silently:
// voices still start, report playing for the clip's length (or until
// stopped, when looping) and stop, so the game behaves the same without
// sound.
//
// On the desktop the device opens on a worker thread, off the way to the
// first frame (with no sound card answering, finding that out alone takes
// a tenth of a second). On the page it opens at the first frame after the
// player's first touch, click or key: browsers keep a page's sound
// suspended until then, so opening it earlier would only add a long task
// to the start-up. Until it is open the output plays silently, as above,
// with one difference: looping clips (the music) wait, and start on the
// device the moment it opens. A short effect asked for meanwhile is
// dropped on purpose: heard late it would no longer match what the player
// saw.
class SdlAudio : public AudioOutput {
public:
    // beforeOpen, when given, runs on the worker before it opens the device
    // (tests hold the opening there).
    explicit SdlAudio(std::function<void()> beforeOpen = {});
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    int Play(const AudioClip* clip, bool loop, float volume, bool muted) override;
    void Stop(int voice) override;
    void SetMuted(int voice, bool muted) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void SetPaused(bool paused) override;

    // Takes the worker's answer once it is in: starts the waiting music
    // and logs the device (or why there is none). Every other call does it
    // first.
    void Settle();
    // Called by the backend at the start of every frame: on the page it
    // opens the device once the player has acted; then it settles. Once the
    // device is open, frames that have time each decode one effect ahead
    // of its first play (see DecodeAhead).
    void StartFrame();
    // Called by the backend once a frame is on the screen, to tell how
    // long frames take.
    void EndFrame();
    // Blocks until the device is open or known to be missing.
    void WaitUntilSettled();
    bool IsSettled() const { return m_settled; }
    // No sound comes out: the device is still opening, or there is none.
    bool IsSilent() const { return !m_open; }

private:
    struct Voice {
        int channel = -1;   // mixer channel; -1 when silent or streamed
        bool stream = false; // on the music stream (while it is m_streamVoice)
        float volume = 1.0f;
        bool muted = false;
        bool loop = false;
        bool waiting = false;       // a loop asked for before the device opened
        const AudioClip* clip = nullptr;
        std::uint64_t endsAt = 0; // silent voices: SDL ticks when the clip ends
    };
    // What the worker found, read by the main thread once `m_opened` is set.
    struct Opening {
        bool open = false;
        const SdlMixer* mixer = nullptr;
        std::string driver;
        std::string error;
        std::uint64_t startedAt = 0;
        std::uint64_t endedAt = 0;
    };

    static void OpenDevice(Opening& opening);
    void StartWaitingLoops();

    Mix_Chunk* LoadChunk(const AudioClip& clip);
    _Mix_Music* LoadStream(const AudioClip& clip);
    bool Decoded(const AudioClip& clip);
    void DecodeAhead(bool lastFrameLate, double lastFrameWorkMs);
    // Puts a streamed clip on the music stream, replacing what it played.
    bool StartStream(int voice, Voice& v);
    int NextVoice();
    void ApplyVolume(int voice, const Voice& v) const;
    std::uint64_t Now() const;
    void ForgetEndedSilentVoices();

    bool m_open = false;
    bool m_settled = false;
    const SdlMixer* m_mix = nullptr; // set once the device is open
    Opening m_opening;
    std::atomic<bool> m_opened { false };
    std::thread m_worker;
    // The page has no worker: it opens the device itself once the player
    // has acted (see StartFrame).
    std::function<void()> m_openOnPage;
    bool m_paused = false;
    std::uint64_t m_pausedAt = 0;
    std::uint64_t m_pausedTotal = 0;
    int m_nextVoice = 0;
    std::unordered_map<int, Voice> m_voices;
    std::vector<int> m_channelVoice; // the voice each channel plays, -1 when none
    int m_streamVoice = -1;          // the voice on the music stream, -1 when none
    // Performance counter at the start and at the end of the last frame
    // (the end is older than the start when nothing was drawn).
    std::uint64_t m_frameStartedAt = 0;
    std::uint64_t m_frameEndedAt = 0;
    double m_usualFrameMs = 0.0; // the loop's pace, a running average
    // What decoding ahead has learnt: how long the last decoding took for
    // the size of its file (none yet: the smallest file goes first), and
    // the size of each file looked at.
    double m_decodeMsPerByte = 0.0;
    std::unordered_map<const AudioClip*, std::uintmax_t> m_fileBytes;
    int m_decodedAhead = 0; // since the last report in the log
    double m_decodedAheadMs = 0.0;
    std::vector<const AudioClip*> m_loaded;
};
