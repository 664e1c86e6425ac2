#include "ui/ShrinkToFit.h"

#include "platform/base/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Text.h"
#include "ui/UiKit.h"

#include <algorithm>

namespace {

constexpr float kRoom = 0.96f;
constexpr int kWidthSteps = 4;
constexpr int kWrapSteps = 12;
constexpr float kLineHeight = 1.25f;

} // namespace

float ShrinkToFit::DrawnWidth() const { return UiKit::DrawnWidth(*text); }

void ShrinkToFit::Report()
{
    m_fits = false;
    Log::Error("Text does not fit its rect at the smallest size: \"" + text->text + "\" in " + text->GetNode()->Path());
}

void ShrinkToFit::Fit()
{
    if (!text || designedSize <= 0.0f)
        return;
    if (m_done && text->text == m_fitted && Text::FontGeneration() == m_fontGeneration)
        return;
    m_done = true;
    m_fitted = text->text;
    m_fontGeneration = Text::FontGeneration();
    if (!m_wrapKnown) {
        m_designedWrap = text->wrap;
        m_wrapKnown = true;
    }

    const Vector2 box = text->GetNode()->size * kRoom;
    text->wrap = m_designedWrap;
    text->fontSize = designedSize;
    m_fits = true;
    if (!text->wrap) {
        // Real faces do not scale in exact proportion (hinting, kerning), so
        // a few steps make sure the line ends inside.
        for (int step = 0; step < kWidthSteps && text->fontSize > smallestSize; ++step) {
            const float width = DrawnWidth();
            if (width <= box.x || width <= 0.0f)
                break;
            text->fontSize = std::max(smallestSize, text->fontSize * box.x / width * (step == 0 ? 1.0f : 0.98f));
        }
        if (DrawnWidth() <= box.x)
            return;
        if (box.y < 2.0f * kLineHeight * smallestSize) {
            Report();
            return;
        }
        text->wrap = true;
        text->fontSize = designedSize;
    }
    // Wrapping moves words between lines, so the height does not shrink in
    // proportion; step down until it fits.
    for (int step = 0; step < kWrapSteps && text->fontSize > smallestSize && text->PreferredHeight() > box.y; ++step)
        text->fontSize = std::max(smallestSize, text->fontSize * 0.92f);
    if (text->PreferredHeight() > box.y)
        Report();
}
