#pragma once

#include "platform/base/Sprite.h"
#include "platform/engine/Backend.h"

#include <set>
#include <string>
#include <functional>
#include <vector>

// Sound output that plays nothing and remembers what was asked of it.
class HeadlessAudio : public AudioOutput {
public:
    struct Played {
        std::string clip; // resource path
        bool loop = false;
        bool muted = false;
        float volume = 1.0f;
        double time = 0.0; // game time when it started
        int voice = -1;
    };

    int Play(const AudioClip* clip, bool loop, float volume, bool muted) override;
    void Stop(int voice) override;
    void SetMuted(int voice, bool muted) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void SetPaused(bool paused) override { m_paused = paused; }

    const std::vector<Played>& History() const { return m_history; }
    // Benchmarks and soak runs switch the history off; without it a played
    // sound allocates nothing once the voice slots exist.
    void SetRecording(bool recording) { m_recording = recording; }
    // The history keeps at most this many sounds (the oldest go first).
    static constexpr std::size_t kMaxHistory = 20000;
    // Sounds started and not muted: what a player would have heard.
    std::vector<std::string> Audible() const;
    void ClearHistory() { m_history.clear(); }
    bool IsMuted(int voice) const;
    bool IsPaused() const { return m_paused; }

private:
    // A voice id is a slot index with the slot's generation above it, so a
    // source holding an old id never touches the sound that reuses its slot.
    struct Voice {
        bool playing = false;
        bool muted = false;
        float volume = 1.0f;
        int generation = 0;
    };
    Voice* Find(int voice);
    const Voice* Find(int voice) const;

    std::vector<Voice> m_voices;
    std::vector<Played> m_history;
    bool m_paused = false;
    bool m_recording = true;
};

// The test backend: no window, input from a script queue in world units,
// text measured deterministically, sounds recorded.
class HeadlessBackend : public Backend {
public:
    void PollEvents(std::vector<InputEvent>& events) override;
    Vector2 ScreenToWorld(Vector2 screen) const override { return screen; }
    void Render(const DrawList& list) override
    {
        m_lastDrawCount = list.items.size();
        ++m_renders;
    }
    // Like a window, the test backend can be told that its screen keeps
    // the last picture, so that unchanged frames are skipped.
    bool KeepsLastFrame() const override { return m_keepsLastFrame; }
    void SetKeepsLastFrame(bool keeps) { m_keepsLastFrame = keeps; }
    int RenderCount() const { return m_renders; }
    // Like the page, the test backend can be told to ready at most this
    // many new items (a picture or a text it has not drawn before) per
    // frame; 0, as it starts: everything at once.
    void SetReadiedPerFrame(int count) { m_readiedPerFrame = count; }
    bool ReadyToDraw(const DrawList& list, double frameStartedAt) override;
    // The pictures loaded ahead (WarmPicture), by file, in order.
    void WarmPicture(const Sprite& sprite) override { m_warmed.push_back(sprite.path); }
    const std::vector<std::string>& Warmed() const { return m_warmed; }
    Vector2 MeasureText(std::string_view text, float fontSize, float wrapWidth) override;
    AudioOutput& Audio() override { return m_audio; }
    // The screen the layouts see: 9:16 with no insets unless a test sets it.
    ScreenShape Screen() const override { return m_screen; }
    void SetScreen(const ScreenShape& screen) { m_screen = screen; }

    // Events delivered at the start of the next frame.
    void Queue(const InputEvent& event) { m_queue.push_back(event); }
    HeadlessAudio& Sound() { return m_audio; }
    // Texts are measured by this instead of the fixed headless measure, so a
    // test can lay screens out with the real faces.
    using TextMeasure = std::function<Vector2(std::string_view text, float fontSize, float wrapWidth)>;
    void SetTextMeasure(TextMeasure measure) { m_measure = std::move(measure); }
    std::size_t LastDrawCount() const { return m_lastDrawCount; }

private:
    std::vector<InputEvent> m_queue;
    HeadlessAudio m_audio;
    std::size_t m_lastDrawCount = 0;
    TextMeasure m_measure;
    int m_renders = 0;
    bool m_keepsLastFrame = false;
    int m_readiedPerFrame = 0;
    std::vector<std::string> m_warmed;
    // What has been readied: the item's component with its sprite or its
    // words.
    std::set<std::pair<const void*, std::string>> m_readied;
    ScreenShape m_screen;
};
