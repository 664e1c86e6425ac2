#pragma once

#include "platform/Component.h"

#include <cstdint>
#include <string>

class Text;

// Keeps a text inside its node's rect in every language: whenever the text
// or the font face changes, the font size starts again from its designed
// size and shrinks just enough for the text to fit (one line: the width;
// wrapped text: the height), never below a floor. Captions written for
// English then still fit their buttons in Russian or Indonesian.
class ShrinkToFit : public Component {
public:
    Text* text = nullptr;
    float designedSize = 0.0f;
    float smallestSize = 14.0f;

    void OnEnable() override { Fit(); }
    void Update() override { Fit(); }

    // Fits now if anything changed since the last fit.
    void Fit();

private:
    std::string m_fitted;
    std::uint32_t m_fontGeneration = 0;
    bool m_done = false;
};
