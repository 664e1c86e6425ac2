/*
 * Stands in for sound, screen and input, keeping in memory what a test wants to look at or feed
 * in. Sounds occupy reusable slots, and each call on a voice goes through Find, which checks that
 * the id still belongs to the slot's current sound. Input waits in a queue until PollEvents hands
 * it over, and ReadyToDraw can spread new items over several calls.
 */
#include "platform/headless/HeadlessBackend.h"

#include "platform/base/AudioClip.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "platform/engine/TextLayout.h"
#include "platform/engine/Time.h"

#include <cstdint>

namespace {
// Slot 2 in generation 3 has the id 2 | (3 << 16) = 196610.
constexpr int kSlotBits = 16;
constexpr int kSlotMask = (1 << kSlotBits) - 1;
} // namespace

HeadlessAudio::Voice* HeadlessAudio::Find(int voice)
{
    return const_cast<Voice*>(static_cast<const HeadlessAudio*>(this)->Find(voice));
}

const HeadlessAudio::Voice* HeadlessAudio::Find(int voice) const
{
    if (voice < 0)
        return nullptr;
    const std::size_t slot = static_cast<std::size_t>(voice & kSlotMask);
    // A stopped voice is still found until its slot is reused, as only Play changes the
    // generation.
    if (slot >= m_voices.size() || m_voices[slot].generation != (voice >> kSlotBits))
        return nullptr;
    return &m_voices[slot];
}

int HeadlessAudio::Play(const AudioClip* clip, bool loop, float volume, bool muted)
{
    // Reuse the first slot whose sound was stopped.
    std::size_t slot = 0;
    // Nothing ends by itself here: even a sound that does not loop holds its slot until Stop.
    while (slot < m_voices.size() && m_voices[slot].playing)
        ++slot;
    if (slot == m_voices.size())
        m_voices.push_back({});
    Voice& v = m_voices[slot];
    // Fourteen bits above the sixteen of the slot keep the id from going negative, which Find
    // would reject. After 16383 the generation starts again at 0.
    v.generation = (v.generation + 1) & 0x3FFF;
    v.playing = true;
    v.muted = muted;
    v.volume = volume;
    const int voice = static_cast<int>(slot) | (v.generation << kSlotBits);
    if (m_recording) {
        if (m_history.size() >= kMaxHistory)
            m_history.erase(m_history.begin());
        m_history.push_back({ clip ? clip->path : std::string(), loop, muted, volume, Time::GameTime(), voice });
    }
    return voice;
}

void HeadlessAudio::Stop(int voice)
{
    if (Voice* v = Find(voice))
        v->playing = false;
}

void HeadlessAudio::SetMuted(int voice, bool muted)
{
    if (Voice* v = Find(voice))
        v->muted = muted;
}

void HeadlessAudio::SetVolume(int voice, float volume)
{
    if (Voice* v = Find(voice))
        v->volume = volume;
}

bool HeadlessAudio::IsPlaying(int voice) const
{
    const Voice* v = Find(voice);
    return v && v->playing;
}

bool HeadlessAudio::IsMuted(int voice) const
{
    const Voice* v = Find(voice);
    return v && v->muted;
}

// Goes by the muted flag given to Play; a later SetMuted changes the voice, not its history entry.
std::vector<std::string> HeadlessAudio::Audible() const
{
    std::vector<std::string> heard;
    for (const Played& p : m_history)
        if (!p.muted)
            heard.push_back(p.clip);
    return heard;
}

// Looks readied before a false return stay in m_readied, so the next call carries on from there.
// With a limit of 2 and five new items, three calls return false, false, true.
bool HeadlessBackend::ReadyToDraw(const DrawList& list, double /*frameStartedAt*/)
{
    if (m_readiedPerFrame <= 0)
        return true;
    int readied = 0;
    for (const DrawItem& item : list.items) {
        std::pair<const void*, std::string> look;
        if (item.image) {
            // The sprite's address is part of the key, so a component that changes its sprite
            // counts as new.
            look = { item.image, std::to_string(reinterpret_cast<std::uintptr_t>(item.image->sprite)) };
        } else {
            look = { item.text, item.text->text };
        }
        if (m_readied.contains(look))
            continue;
        if (readied == m_readiedPerFrame)
            return false;
        m_readied.insert(std::move(look));
        ++readied;
    }
    return true;
}

void HeadlessBackend::PollEvents(std::vector<InputEvent>& events)
{
    for (const InputEvent& e : m_queue)
        events.push_back(e);
    m_queue.clear();
}

Vector2 HeadlessBackend::MeasureText(std::string_view text, float fontSize, float wrapWidth)
{
    return m_measure ? m_measure(text, fontSize, wrapWidth) : TextLayout::Measure(text, fontSize, wrapWidth);
}
