/*
 * Estimates the size of a text without any font. Measure walks the bytes through NextCodePoint,
 * and IsWide decides both how far a character advances and whether a line may break beside it.
 * Letters gather in a pending word that joins the line at a space, a wide character, a newline or
 * the end. Nothing is kept between calls.
 */
#include "platform/engine/TextLayout.h"

#include <algorithm>

namespace TextLayout {

// `at` must be below s.size() on entry. The bytes D0 96 give 0x10 from the lead, then (0x10 << 6)
// | 0x16 = 0x416.
std::uint32_t NextCodePoint(std::string_view s, std::size_t& at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    int extra = 0;
    std::uint32_t cp;
    if (lead < 0x80) {
        cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        cp = lead & 0x1F;
        extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
        cp = lead & 0x0F;
        extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
        cp = lead & 0x07;
        extra = 3;
    } else {
        ++at;
        return 0xFFFD;
    }
    ++at;
    for (int i = 0; i < extra; ++i) {
        // The offending byte is not consumed, so a letter after a cut-off sequence is still
        // decoded by the next call.
        if (at >= s.size() || (byte(at) & 0xC0) != 0x80)
            return 0xFFFD;
        cp = (cp << 6) | (byte(at) & 0x3F);
        ++at;
    }
    return cp;
}

bool IsWide(std::uint32_t cp)
{
    return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF)
        || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

Vector2 Measure(std::string_view text, float fontSize, float wrapWidth)
{
    const float lineHeight = fontSize * 1.25f;
    float widest = 0.0f;
    float line = 0.0f;
    float word = 0.0f; // width of the word being built (Latin)
    int lines = 1;
    auto breakLine = [&] {
        widest = std::max(widest, line);
        line = 0.0f;
        ++lines;
    };
    std::size_t at = 0;
    while (at < text.size()) {
        const std::uint32_t cp = NextCodePoint(text, at);
        if (cp == '\n') {
            line += word;
            word = 0.0f;
            breakLine();
            continue;
        }
        const float advance = fontSize * (IsWide(cp) ? 1.0f : (cp == ' ' ? 0.3f : 0.55f));
        if (cp == ' ' || IsWide(cp)) {
            line += word;
            word = 0.0f;
            if (wrapWidth > 0.0f && line + advance > wrapWidth && line > 0.0f)
                breakLine();
            if (!(cp == ' ' && line == 0.0f))
                line += advance;
            continue;
        }
        word += advance;
        // The break resets only `line`, so the pending word moves down whole; a word alone on its
        // line runs past the width instead. At size 10 and width 20, "aaa bbb" reaches 19.5 with
        // its space, then the first b breaks: the result is 19.5 by 25.
        if (wrapWidth > 0.0f && line + word > wrapWidth && line > 0.0f)
            breakLine();
    }
    line += word;
    widest = std::max(widest, line);
    return { widest, lines * lineHeight };
}

} // namespace TextLayout
