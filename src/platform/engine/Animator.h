#pragma once

#include "platform/engine/AnimationClip.h"
#include "platform/engine/Component.h"

#include <functional>
#include <string>
#include <vector>

class Node;
class Image;
class Text;
class CanvasGroup;

// Plays an animation clip on its node. It starts the clip when enabled and
// stops when disabled. Event keys call the operations registered under
// their names, each once per pass, in time order.
class Animator : public Component {
public:
    const AnimationClip* clip = nullptr;
    float speed = 1.0f;
    bool playOnEnable = true;
    // When above zero, the poses are taken this many seconds apart instead
    // of at the clip's own step (a screen that something covers can swell
    // in fewer poses without anyone seeing the difference).
    float sampleStep = 0.0f;

    void SetEventHandler(const std::string& name, std::function<void()> handler);

    void Play(const AnimationClip* newClip);
    void Play(); // restarts the current clip
    void Stop();
    bool IsPlaying() const { return m_playing; }
    float CurrentTime() const { return m_time; }

    // Phase 5 of the frame.
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Binding {
        const AnimationClip::Track* track = nullptr;
        Node* target = nullptr;
        Image* image = nullptr;
        Text* text = nullptr;
        CanvasGroup* group = nullptr;
    };
    struct Handler {
        std::string name;
        std::function<void()> call;
    };

    void Bind();
    void Apply(float time);
    void FireEvents(float from, float to, bool inclusiveFrom);
    void Register(bool on);

    std::vector<Binding> m_bindings;
    std::vector<Handler> m_handlers;
    float m_time = 0.0f;
    bool m_playing = false;
    bool m_firstStep = false;
    bool m_registered = false;
};
