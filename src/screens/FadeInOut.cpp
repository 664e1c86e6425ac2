/*
 * Drives an image's alpha from clear to black and back in a routine that advances once per frame.
 * The caller's first callback runs at full black, the second once the image is clear again.
 */
#include "screens/FadeInOut.h"

#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"

#include <algorithm>

void FadeInOut::SetAlpha(float alpha)
{
    if (img_fade)
        img_fade->color = Color { 0.0f, 0.0f, 0.0f, alpha };
}

void FadeInOut::ShowFadeInOut(float fadetime, std::function<void()> onCompleteFadeIn, std::function<void()> onCompleteFadeOut)
{
    // Two routines running together would both write the alpha, so the old one ends first.
    StopRoutine(m_routine);
    GetNode()->SetActive(true);
    m_routine = StartRoutine(PlayFadeInOut(fadetime, std::move(onCompleteFadeIn), std::move(onCompleteFadeOut)));
}

Routine FadeInOut::PlayFadeInOut(float fadetime, std::function<void()> onCompleteFadeIn, std::function<void()> onCompleteFadeOut)
{
    // A zero fade time would divide by zero; it means "as fast as possible".
    const float rate = fadetime > 0.0f ? 1.0f / fadetime : 1.0e6f;
    float t = 0.0f;
    while (t < 1.0f) {
        // With a fadetime of 0.5 the rate is 2, so a 0.1 s frame adds 0.2. The last step may pass
        // 1, hence the clamp.
        t += Time::DeltaTime() * rate;
        SetAlpha(std::min(t, 1.0f));
        co_await NextFrame {};
    }
    if (onCompleteFadeIn)
        onCompleteFadeIn();
    while (t > 0.0f) {
        t -= Time::DeltaTime() * rate;
        SetAlpha(std::max(t, 0.0f));
        co_await NextFrame {};
    }
    if (onCompleteFadeOut)
        onCompleteFadeOut();
    GetNode()->SetActive(false);
}
