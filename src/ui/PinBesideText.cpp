#include "ui/PinBesideText.h"

#include "platform/Node.h"
#include "platform/Text.h"

void PinBesideText::Place()
{
    if (!text || !pinned)
        return;
    if (text->text == m_placed && text->fontSize == m_fontSize && Text::FontGeneration() == m_fontGeneration)
        return;
    m_placed = text->text;
    m_fontSize = text->fontSize;
    m_fontGeneration = Text::FontGeneration();
    const Node* label = text->GetNode();
    const float left = label->localPosition.x - text->PreferredWidth() * 0.5f;
    pinned->localPosition.x = left - gap - pinned->size.x * 0.5f;
}
