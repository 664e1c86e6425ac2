#include "platform/engine/TextLayout.h"
#include "platform/sdl/TextLines.h"

#include <gtest/gtest.h>

namespace {

// Every code point is 10 wide, so widths are easy to reason about.
float Width(std::string_view s)
{
    float w = 0;
    std::size_t at = 0;
    while (at < s.size()) {
        TextLayout::NextCodePoint(s, at);
        w += 10.0f;
    }
    return w;
}

using Lines = std::vector<std::string>;

TEST(TextLines, BreaksLikeTheRendererDrawsThem)
{
    struct Case {
        const char* text;
        float wrap;
        Lines lines;
    };
    const Case cases[] = {
        // Latin breaks at spaces; the spaces at a break vanish.
        { "place the blocks", 100, { "place the", "blocks" } },
        { "place the blocks", 0, { "place the blocks" } },
        { "a  b", 40, { "a  b" } },
        { "a  b", 30, { "a", "b" } },
        // A word longer than a line is cut.
        { "abcdefghijkl", 50, { "abcde", "fghij", "kl" } },
        // Newlines always break, wrapped or not; an empty line stays.
        { "one\n\ntwo", 0, { "one", "", "two" } },
        { "one\r\ntwo", 0, { "one", "two" } },
        // Hangul breaks at spaces like Latin.
        { "블록을 놓아 줄을", 60, { "블록을 놓아", "줄을" } },
        // Chinese and kana break anywhere...
        { "放下方块消除", 30, { "放下方", "块消除" } },
        // ...but closing punctuation stays with the character before it.
        { "方块。消除", 20, { "方", "块。", "消除" } },
        { "ブロックを置いて、そろった", 90, { "ブロックを置いて、", "そろった" } },
        { "ブロックを置いて、そろった", 80, { "ブロックを置い", "て、そろった" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextLines::Break(c.text, c.wrap, Width), c.lines) << c.text << " at " << c.wrap;
}

TEST(TextLines, NoLineIsWiderThanTheWrapUnlessOneCharacterIs)
{
    const std::string text = "Letakkan balok dan hapus baris yang penuh! 블록을 놓아 가득 찬 줄을 지워 보세요! 放下方块，消除填满的行和列！";
    for (float wrap : { 10.0f, 35.0f, 80.0f, 150.0f }) {
        for (const std::string& line : TextLines::Break(text, wrap, Width)) {
            EXPECT_FALSE(line.empty());
            // A closing mark may ride on the last character of a full line.
            EXPECT_LE(Width(line), std::max(wrap + 10.0f, 20.0f)) << line << " at " << wrap;
        }
    }
}

} // namespace
