#include "ui/ShrinkToFit.h"

#include "platform/Node.h"
#include "platform/Text.h"

#include <algorithm>

namespace {

// The backends measure the regular face; bold glyphs run about a tenth
// wider, and the outline adds its width on both sides.
constexpr float kBoldWidth = 1.1f;
constexpr float kRoom = 0.96f;
constexpr int kWrapSteps = 12;

} // namespace

void ShrinkToFit::Fit()
{
    if (!text || designedSize <= 0.0f)
        return;
    if (m_done && text->text == m_fitted && Text::FontGeneration() == m_fontGeneration)
        return;
    m_done = true;
    m_fitted = text->text;
    m_fontGeneration = Text::FontGeneration();

    const Vector2 box = text->GetNode()->size * kRoom;
    text->fontSize = designedSize;
    if (text->wrap) {
        // Wrapping moves words between lines, so the height does not shrink
        // in proportion; step down until it fits.
        for (int step = 0; step < kWrapSteps && text->fontSize > smallestSize && text->PreferredHeight() > box.y; ++step)
            text->fontSize = std::max(smallestSize, text->fontSize * 0.92f);
        return;
    }
    const float width = text->PreferredWidth() * (text->bold ? kBoldWidth : 1.0f) + 2.0f * text->outline;
    if (width > box.x && width > 0.0f)
        text->fontSize = std::max(smallestSize, designedSize * box.x / width);
}
