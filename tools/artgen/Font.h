#pragma once

#include "Mask.h"

#include <string>

typedef struct _TTF_Font TTF_Font;

namespace art {

// One face of the bold sans-serif used for every caption, digit and logo,
// found through fontconfig. Text comes back as a coverage mask.
class Font {
public:
    // Opens the face that fontconfig picks for `pattern` (for example
    // "Noto Sans CJK KR:style=Bold"); throws std::runtime_error when none
    // can be opened.
    explicit Font(const std::string& pattern);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& File() const { return m_file; }

    // The text at `pixelSize`, with `outline` pixels of stroke added around
    // every glyph when outline > 0. The mask has `pad` empty pixels on each
    // side beyond the (stroked) text box.
    Mask Render(const std::string& utf8, int pixelSize, int outline = 0, int pad = 0);

private:
    TTF_Font* Open(int pixelSize);

    std::string m_file;
    int m_index = 0;
};

// The ink bounds of a mask (coverage above a small threshold).
struct InkBox {
    int left = 0, top = 0, right = 0, bottom = 0; // right and bottom exclusive
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};
InkBox FindInk(const Mask& mask, float threshold = 0.02f);

} // namespace art
