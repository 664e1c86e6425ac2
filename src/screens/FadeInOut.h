#pragma once

#include "platform/engine/Component.h"

#include <functional>

class Image;

// The full-screen black fade used when a game starts: the screen darkens
// over `fadetime` seconds, the fade-in callback swaps what lies underneath,
// the screen clears over the same time and the fade-out callback starts the
// game. The layer is active only while a fade runs, and while it is active
// its image takes every touch, so nothing can be pressed twice mid-fade.
class FadeInOut : public Component {
public:
    // Set in the scene: a full-screen image; its colour is black with the
    // fade's alpha.
    Image* img_fade = nullptr;

    // Activates the layer and starts the fade; a fade already running is
    // replaced (its callbacks are dropped).
    void ShowFadeInOut(float fadetime, std::function<void()> onCompleteFadeIn, std::function<void()> onCompleteFadeOut);

    bool IsFading() const { return m_routine.IsRunning(); }

private:
    Routine PlayFadeInOut(float fadetime, std::function<void()> onCompleteFadeIn, std::function<void()> onCompleteFadeOut);
    void SetAlpha(float alpha);

    RoutineHandle m_routine;
};
