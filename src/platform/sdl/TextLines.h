#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Breaks a UTF-8 text into lines no wider than a width, as the renderer
// draws them and as the text measure counts them, so that both agree.
// A shipped text breaks where the build found it may (LineBreaks); any
// other text by simple rules: Latin, Cyrillic and Hangul break at spaces; Chinese characters and kana
// may break anywhere, except that closing punctuation stays with the
// character before it. A word wider than the line is cut where it must be.
// Explicit newlines always break.
namespace TextLines {

using MeasureFn = std::function<float(std::string_view)>;

// wrapWidth <= 0: break only at newlines.
std::vector<std::string> Break(std::string_view text, float wrapWidth, const MeasureFn& measure);

} // namespace TextLines
