#pragma once

#include "platform/base/Math.h"

#include <cstdint>
#include <string_view>

// A deterministic text measure for the headless backend: Latin and Cyrillic
// letters are 0.55 em wide, CJK and Hangul 1 em, lines 1.25 em high, words
// wrapped at spaces (CJK text anywhere).
namespace TextLayout {
Vector2 Measure(std::string_view utf8, float fontSize, float wrapWidth);
// Decodes one UTF-8 code point at `at`, advancing it; U+FFFD on bad input.
std::uint32_t NextCodePoint(std::string_view utf8, std::size_t& at);
bool IsWide(std::uint32_t codePoint);
} // namespace TextLayout
