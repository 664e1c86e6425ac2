#pragma once

#include "platform/Backend.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

// Sound through SDL_mixer: every voice is a mixer channel playing a decoded
// clip. When no audio device opens (no sound card, a bad SDL_AUDIODRIVER)
// the output says so once in the log and carries on silently: voices still
// start, report playing for the clip's length (or until stopped, when
// looping) and stop, so the game behaves the same without sound.
class SdlAudio : public AudioOutput {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    int Play(const AudioClip* clip, bool loop, float volume, bool muted) override;
    void Stop(int voice) override;
    void SetMuted(int voice, bool muted) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void SetPaused(bool paused) override;

    bool IsSilent() const { return !m_open; }

private:
    struct Voice {
        int channel = -1;   // mixer channel; -1 when silent
        float volume = 1.0f;
        bool muted = false;
        bool loop = false;
        std::uint64_t endsAt = 0; // silent voices: SDL ticks when the clip ends
    };

    Mix_Chunk* Load(const AudioClip& clip);
    int NextVoice();
    void ApplyVolume(const Voice& voice) const;
    std::uint64_t Now() const;
    void ForgetEndedSilentVoices();

    bool m_open = false;
    bool m_paused = false;
    std::uint64_t m_pausedAt = 0;
    std::uint64_t m_pausedTotal = 0;
    int m_nextVoice = 0;
    std::unordered_map<int, Voice> m_voices;
    std::vector<int> m_channelVoice; // the voice each channel plays, -1 when none
    std::vector<const AudioClip*> m_loaded;
};
