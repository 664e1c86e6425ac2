#pragma once

#include "platform/base/Math.h"
#include "platform/base/SystemLanguage.h"
#include "platform/engine/Component.h"

#include <cstdint>
#include <string>

// A UTF-8 text drawn inside the node's rect.
class Text : public Component {
public:
    enum class Align { Left, Center, Right };
    enum class VAlign { Top, Middle, Bottom };

    std::string text;
    float fontSize = 32.0f;
    Color color = Color::White();
    Align alignment = Align::Center;
    VAlign verticalAlignment = VAlign::Middle;
    // Wraps at the node's width when set.
    bool wrap = false;
    bool bold = false;
    // An outline in design units (0: none), for text over busy art.
    float outline = 0.0f;
    Color outlineColor = Color::Black();
    bool raycastTarget = false;

    void SetText(std::string value) { text = std::move(value); }
    // Height of the laid-out text (wrapped at the node's width when wrap is
    // on), from the backend's text layout.
    float PreferredHeight() const;
    float PreferredWidth() const;

    // The face used for every text follows the current language, so that
    // Korean, Japanese and Chinese get their own glyph shapes.
    static void SetFontLanguage(SystemLanguage language);
    static SystemLanguage FontLanguage();
    // A face arrived or went: every text is laid out and drawn again.
    static void FontsChanged();
    // Bumped when the face changes, so backends drop cached text.
    static std::uint32_t FontGeneration();
};
