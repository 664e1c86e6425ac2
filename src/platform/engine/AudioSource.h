#pragma once

#include "platform/engine/Component.h"

struct AudioClip;

// Plays one clip at a time through the backend's sound output. A muted
// source keeps playing silently (music muted but running).
class AudioSource : public Component {
public:
    const AudioClip* clip = nullptr;
    bool loop = false;
    float volume = 1.0f;

    bool IsMuted() const { return m_mute; }
    void SetMute(bool mute);
    void SetVolume(float v);
    void Play();
    void Stop();
    bool IsPlaying() const;

    void OnDisable() override;
    void OnDestroy() override;

private:
    bool m_mute = false;
    int m_voice = -1;
};
