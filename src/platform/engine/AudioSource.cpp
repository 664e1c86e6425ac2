/*
 * Passes a source's sound calls on to the current engine's output and keeps the voice number Play
 * returned, -1 meaning none. Mute and volume are stored first, so a change made while nothing
 * plays counts at the next Play; without an engine only the stored values change.
 */
#include "platform/engine/AudioSource.h"

#include "platform/engine/Engine.h"

namespace {
AudioOutput* Output()
{
    Engine* engine = Engine::Current();
    return engine ? &engine->GetBackend().Audio() : nullptr;
}
} // namespace

void AudioSource::SetMute(bool mute)
{
    m_mute = mute;
    if (AudioOutput* out = Output(); out && m_voice >= 0)
        out->SetMuted(m_voice, mute);
}

void AudioSource::SetVolume(float v)
{
    volume = v;
    if (AudioOutput* out = Output(); out && m_voice >= 0)
        out->SetVolume(m_voice, v);
}

void AudioSource::Play()
{
    AudioOutput* out = Output();
    if (!out || !clip || !IsActiveAndEnabled())
        return;
    // One clip per source: playing again restarts it.
    if (m_voice >= 0)
        out->Stop(m_voice);
    m_voice = out->Play(clip, loop, volume, m_mute);
}

void AudioSource::Stop()
{
    if (AudioOutput* out = Output(); out && m_voice >= 0)
        out->Stop(m_voice);
    // With -1 kept, a second Stop finds no voice and does nothing.
    m_voice = -1;
}

bool AudioSource::IsPlaying() const
{
    const AudioOutput* out = Output();
    return out && m_voice >= 0 && out->IsPlaying(m_voice);
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }
