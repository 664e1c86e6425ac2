#pragma once

#include "platform/engine/Component.h"

#include <cstdint>
#include <string>

class Text;

// Keeps a text inside its node's rect in every language: whenever the text
// or the font face changes, the font size starts again from its designed
// size and shrinks just enough for the text to fit (one line: the width;
// wrapped text: the height), never below a floor. Captions written for
// English then still fit their buttons in Russian or Indonesian. A line
// still too wide at the floor wraps when its rect has room for two lines;
// a text that fits in no way is named in the log, once per text.
class ShrinkToFit : public Component {
public:
    Text* text = nullptr;
    float designedSize = 0.0f;
    float smallestSize = 14.0f;

    void OnEnable() override { Fit(); }
    void Update() override { Fit(); }

    // Fits now if anything changed since the last fit.
    void Fit();
    // False when the last fit could not keep the text inside its rect.
    bool Fits() const { return m_fits; }
    // The width the text is drawn at: bold and the outline widen it.
    float DrawnWidth() const;

private:
    void Report();

    std::string m_fitted;
    std::uint32_t m_fontGeneration = 0;
    bool m_done = false;
    bool m_fits = true;
    bool m_wrapKnown = false;
    bool m_designedWrap = false;
};
