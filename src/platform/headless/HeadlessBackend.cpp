#include "platform/headless/HeadlessBackend.h"

#include "platform/AudioClip.h"
#include "platform/TextLayout.h"
#include "platform/Time.h"

int HeadlessAudio::Play(const AudioClip* clip, bool loop, float volume, bool muted)
{
    const int voice = static_cast<int>(m_voices.size());
    m_voices.push_back({ true, muted, volume });
    m_history.push_back({ clip ? clip->path : std::string(), loop, muted, volume, Time::GameTime(), voice });
    return voice;
}

void HeadlessAudio::Stop(int voice)
{
    if (voice >= 0 && voice < static_cast<int>(m_voices.size()))
        m_voices[voice].playing = false;
}

void HeadlessAudio::SetMuted(int voice, bool muted)
{
    if (voice >= 0 && voice < static_cast<int>(m_voices.size()))
        m_voices[voice].muted = muted;
}

void HeadlessAudio::SetVolume(int voice, float volume)
{
    if (voice >= 0 && voice < static_cast<int>(m_voices.size()))
        m_voices[voice].volume = volume;
}

bool HeadlessAudio::IsPlaying(int voice) const
{
    return voice >= 0 && voice < static_cast<int>(m_voices.size()) && m_voices[voice].playing;
}

bool HeadlessAudio::IsMuted(int voice) const
{
    return voice >= 0 && voice < static_cast<int>(m_voices.size()) && m_voices[voice].muted;
}

std::vector<std::string> HeadlessAudio::Audible() const
{
    std::vector<std::string> heard;
    for (const Played& p : m_history)
        if (!p.muted)
            heard.push_back(p.clip);
    return heard;
}

void HeadlessBackend::PollEvents(std::vector<InputEvent>& events)
{
    for (const InputEvent& e : m_queue)
        events.push_back(e);
    m_queue.clear();
}

Vector2 HeadlessBackend::MeasureText(std::string_view text, float fontSize, float wrapWidth)
{
    return TextLayout::Measure(text, fontSize, wrapWidth);
}
