/*
 * Sets the pinned node's x from the drawn edge of a text, checking on enabling and at each update.
 */
#include "ui/PinBesideText.h"

#include "platform/engine/Node.h"
#include "platform/engine/Text.h"
#include "ui/UiKit.h"

void PinBesideText::Place()
{
    if (!text || !pinned)
        return;
    // Changing only the gap, side or label position does not trigger a new placement.
    if (text->text == m_placed && text->fontSize == m_fontSize && Text::FontGeneration() == m_fontGeneration)
        return;
    m_placed = text->text;
    m_fontSize = text->fontSize;
    m_fontGeneration = Text::FontGeneration();
    const Node* label = text->GetNode();
    const float width = UiKit::DrawnWidth(*text);
    const float half = label->size.x * 0.5f;
    float left = label->localPosition.x - width * 0.5f;
    if (text->alignment == Text::Align::Left)
        left = label->localPosition.x - half;
    else if (text->alignment == Text::Align::Right)
        left = label->localPosition.x + half - width;
    // Centred label at x 100, drawn 80 wide: left is 60, so with gap 10 a 40-wide node lands at 30
    // or 170.
    pinned->localPosition.x = side == Side::Left ? left - gap - pinned->size.x * 0.5f
                                                 : left + width + gap + pinned->size.x * 0.5f;
}
