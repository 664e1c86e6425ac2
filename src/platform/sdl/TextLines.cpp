#include "platform/sdl/TextLines.h"

#include "platform/base/LineBreaks.h"
#include "platform/engine/TextLayout.h"

#include <cstdint>

namespace TextLines {

namespace {

// Ideographs and kana: a line may end after any of them.
bool BreaksAnywhere(std::uint32_t cp)
{
    // Hangul syllables (U+AC00 to U+D7A3) lie outside these ranges, which is why Korean breaks at
    // spaces.
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF)
        || (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Punctuation that must not start a line.
bool IsClosing(std::uint32_t cp)
{
    switch (cp) {
    case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF01: case 0xFF1F: case 0xFF1A: case 0xFF1B:
    case 0x300D: case 0x300F: case 0x3011: case 0xFF09: case 0x3009: case 0x300B: case 0x30FC: case 0x2026:
    case 0x3063: case 0x30C3: case 0x3083: case 0x30E3: case 0x3085: case 0x30E5: case 0x3087: case 0x30E7:
    case '.': case ',': case '!': case '?': case ':': case ';': case ')': case ']': case '}':
        return true;
    default:
        return false;
    }
}

bool IsSpaceByte(char c) { return c == ' ' || c == '\t'; }

// A shipped paragraph is cut where the build found its break opportunities
// (ICU's line rules for its language); the spaces that end a piece become
// a piece of their own, so they vanish at a line's end.
std::vector<std::string_view> ShippedPieces(std::string_view paragraph, const std::vector<std::uint32_t>& breaks)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    auto add = [&](std::size_t end) {
        std::size_t word = end;
        while (word > start && IsSpaceByte(paragraph[word - 1]))
            --word;
        if (word > start)
            pieces.push_back(paragraph.substr(start, word - start));
        if (end > word)
            pieces.push_back(paragraph.substr(word, end - word));
        start = end;
    };
    for (std::uint32_t at : breaks)
        if (at > start && at < paragraph.size())
            add(at);
    add(paragraph.size());
    return pieces;
}

// The pieces a line is made of: a word, a run of spaces, or one character
// after which a line may end.
std::vector<std::string_view> Pieces(std::string_view paragraph)
{
    if (const std::vector<std::uint32_t>* breaks = LineBreaks::Find(paragraph))
        return ShippedPieces(paragraph, *breaks);
    std::vector<std::string_view> pieces;
    std::size_t at = 0;
    std::size_t start = 0;
    enum class Kind { None, Word, Space };
    Kind kind = Kind::None;
    auto flush = [&](std::size_t end) {
        if (end > start)
            pieces.push_back(paragraph.substr(start, end - start));
        start = end;
    };
    while (at < paragraph.size()) {
        const std::size_t begin = at;
        const std::uint32_t cp = TextLayout::NextCodePoint(paragraph, at);
        if (cp == ' ' || cp == '\t' || cp == 0x3000) {
            if (kind != Kind::Space)
                flush(begin);
            kind = Kind::Space;
        } else if (BreaksAnywhere(cp) && !IsClosing(cp)) {
            flush(begin);
            kind = Kind::Word; // the next closing mark or Latin letter joins it
        } else if (IsClosing(cp)) {
            // Stays with whatever came before (unless that was a space).
            if (kind == Kind::Space)
                flush(begin);
            kind = Kind::Word;
        } else {
            if (kind != Kind::Word)
                flush(begin);
            kind = Kind::Word;
        }
    }
    flush(paragraph.size());
    return pieces;
}

bool IsSpaces(std::string_view piece)
{
    std::size_t at = 0;
    while (at < piece.size()) {
        const std::uint32_t cp = TextLayout::NextCodePoint(piece, at);
        if (cp != ' ' && cp != '\t' && cp != 0x3000)
            return false;
    }
    return true;
}

// Cuts a piece too wide for any line at code point boundaries.
void CutLongWord(std::string_view word, float wrapWidth, const MeasureFn& measure, std::vector<std::string>& lines,
    std::string& line)
{
    // With glyphs 10 wide and a width of 25, "abcde" adds "ab" and "cd" to lines and leaves "e" in
    // line, where the next piece can follow it. The test for an empty line lets a single glyph
    // wider than the limit stand alone instead of adding an empty line before it.
    std::size_t at = 0;
    while (at < word.size()) {
        const std::size_t begin = at;
        TextLayout::NextCodePoint(word, at);
        const std::string_view glyph = word.substr(begin, at - begin);
        if (!line.empty() && measure(line + std::string(glyph)) > wrapWidth) {
            lines.push_back(std::move(line));
            // A moved-from string has unspecified content, so it is cleared before reuse.
            line.clear();
        }
        line += glyph;
    }
}

void TrimTrailingSpaces(std::string& line)
{
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    // U+3000 IDEOGRAPHIC SPACE is three bytes.
    while (line.size() >= 3 && line.compare(line.size() - 3, 3, "\xE3\x80\x80") == 0)
        line.resize(line.size() - 3);
}

void BreakParagraph(std::string_view paragraph, float wrapWidth, const MeasureFn& measure,
    std::vector<std::string>& lines)
{
    // Without wrapping the paragraph is kept as it is, with its leading and trailing spaces.
    if (wrapWidth <= 0.0f) {
        lines.emplace_back(paragraph);
        return;
    }
    std::string line;
    for (std::string_view piece : Pieces(paragraph)) {
        // Spaces are added unmeasured, so they never cause a break themselves; at the start of a
        // line they are dropped.
        if (IsSpaces(piece)) {
            if (!line.empty())
                line += piece;
            continue;
        }
        // The joined line is measured, not a sum of pieces, and an exact fit is allowed. At 10 per
        // character and a width of 50, "aa bb cc" gives "aa bb" and "cc".
        std::string candidate = line + std::string(piece);
        std::string trimmed = candidate;
        TrimTrailingSpaces(trimmed);
        if (measure(trimmed) <= wrapWidth) {
            line = std::move(candidate);
            continue;
        }
        TrimTrailingSpaces(line);
        if (!line.empty()) {
            lines.push_back(std::move(line));
            line.clear();
        }
        if (measure(piece) <= wrapWidth)
            line = std::string(piece);
        else
            CutLongWord(piece, wrapWidth, measure, lines, line);
    }
    TrimTrailingSpaces(line);
    // Pushed even when empty, so that a blank paragraph still takes up a line.
    lines.push_back(std::move(line));
}

} // namespace

std::vector<std::string> Break(std::string_view text, float wrapWidth, const MeasureFn& measure)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Text after the last newline is a paragraph too, even an empty one: "a\n" gives two lines and
    // an empty text gives one.
    while (true) {
        const std::size_t end = text.find('\n', start);
        std::string_view paragraph = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r')
            paragraph.remove_suffix(1);
        BreakParagraph(paragraph, wrapWidth, measure, lines);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return lines;
}

} // namespace TextLines
