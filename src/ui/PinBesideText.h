#pragma once

#include "platform/engine/Component.h"

#include <cstdint>
#include <string>

class Node;
class Text;

// Keeps a widget just beside a text, however long the text is in the
// current language: the crown before "Best  96210", the word "lines" after
// a mission's "3 / 4". The text may be aligned any way in its rect.
class PinBesideText : public Component {
public:
    enum class Side { Left, Right };
    Text* text = nullptr;
    Node* pinned = nullptr;
    float gap = 10.0f;
    Side side = Side::Left;

    void OnEnable() override { Place(); }
    void Update() override { Place(); }
    void Place();

private:
    std::string m_placed;
    float m_fontSize = 0.0f;
    std::uint32_t m_fontGeneration = 0;
};
