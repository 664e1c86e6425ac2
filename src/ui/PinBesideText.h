#pragma once

#include "platform/Component.h"

#include <cstdint>
#include <string>

class Node;
class Text;

// Keeps an icon just left of a centred text, however long the text is in
// the current language (the crown before "Best  96210").
class PinBesideText : public Component {
public:
    Text* text = nullptr;
    Node* pinned = nullptr;
    float gap = 10.0f;

    void OnEnable() override { Place(); }
    void Update() override { Place(); }
    void Place();

private:
    std::string m_placed;
    float m_fontSize = 0.0f;
    std::uint32_t m_fontGeneration = 0;
};
