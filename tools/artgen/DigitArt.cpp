/*
 * Renders digits and a few signs as sprites in several styles. For each style one font size is
 * fitted to all ten digits, and the height of the zero then sets a common top and bottom line.
 * Each glyph is placed against those lines in a cell of fixed size and added to the catalogue
 * under the style's folder.
 */
#include "Art.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace art {

namespace {

struct DigitStyle {
    const char* folder;
    int width, height;
    TextStyle text;
    // Goes with the ten digits only; the signs get their own texts in MakeStyle.
    const char* note;
};

// One glyph centred in a fixed cell so that a row of them, spaced by the
// cell width, reads as an evenly set number.
Image Glyph(Font& font, const std::string& text, const DigitStyle& style, int size, float top, float bottom)
{
    Image img(style.width, style.height);
    TextMasks t = MakeText(font, text, size, style.text, 0);
    InkBox ink = FindInk(t.Silhouette());
    float x = std::round((style.width - ink.Width()) * 0.5f) - ink.left;
    float y;
    // The comma hangs below the digits by 30% of its height but stops one pixel above the cell's
    // edge. With bottom 52 in a 56 pixel cell, a comma 14 pixels tall would end at 56.2, so it is
    // held at 55 and starts at 41. Signs are centred between the two lines, and the rest hang from
    // the top line.
    if (text == ",") y = std::round(std::min(style.height - 1.0f, bottom + ink.Height() * 0.3f) - ink.Height()) - ink.top;
    else if (text == "+" || text == "x" || text == "\u00d7") y = std::round((top + bottom - ink.Height()) * 0.5f) - ink.top;
    else y = std::round(top) - ink.top;
    DrawTextMasks(img, t, x, y, style.text);
    return img;
}

void MakeStyle(AssetCatalog& catalog, Font& font, const DigitStyle& style)
{
    // Digits share one size fitted to the cell, leaving room below for the shadow.
    float room = style.height - style.text.shadowDy - style.text.shadowBlur * 0.5f - 1;
    // Only the height limits the size, so a new style needs a cell wide enough for its widest
    // digit with the outline. The Score cell gives 56 - 3 - 1 - 1 = 51 pixels.
    int size = FitFontSize(font, "0123456789", style.text, room);
    InkBox zero = FindInk(MakeText(font, "0", size, style.text, 0).Silhouette());
    float top = std::round((style.height - room) * 0.25f);
    float bottom = top + zero.Height();
    std::string dir = std::string("Sprites/Digits/") + style.folder + "/";
    for (int d = 0; d <= 9; ++d)
        catalog.AddSprite(dir + std::to_string(d), Glyph(font, std::to_string(d), style, size, top, bottom), style.note);
    catalog.AddSprite(dir + "plus", Glyph(font, "+", style, size, top, bottom), "plus sign in the same style");
    catalog.AddSprite(dir + "comma", Glyph(font, ",", style, size, top, bottom), "digit-group comma in the same style");
    catalog.AddSprite(dir + "x", Glyph(font, "\u00d7", style, size, top, bottom), "multiplication sign in the same style");
}

} // namespace

void MakeDigits(AssetCatalog& catalog, ArtContext& context)
{
    DigitStyle score { "Score", 40, 56, {}, "top-bar score digit" };
    // Gradients are positioned from the top of each glyph's own box. A comma 14 pixels tall
    // therefore shows just the first 28% of this one, near its light end.
    score.text.fill = paint::Vertical(0, 50, Hex(0xffffff), Hex(0xc9d8ff));
    score.text.outline = 3;
    score.text.outlineColor = palette::kInk;
    score.text.shadowDy = 3;
    score.text.shadowBlur = 2;
    score.text.shadowColor = Hex(0x000000, 0.45f);

    DigitStyle gold { "Gold", 30, 42, {}, "small gold digit (gold counter, mission rewards)" };
    gold.text.fill = paint::Linear({ 0, 4 }, { 0, 36 },
        { { 0, palette::kGoldLight }, { 0.5f, palette::kGold }, { 1, palette::kGoldDeep } });
    gold.text.outline = 3;
    gold.text.outlineColor = palette::kGoldInk;
    gold.text.shadowDy = 2;
    gold.text.shadowBlur = 2;
    gold.text.shadowColor = Hex(0x000000, 0.4f);

    DigitStyle effect { "Effect", 56, 78, {}, "big digit of line scores, combo and board clear" };
    effect.text.fill = paint::Linear({ 0, 6 }, { 0, 66 },
        { { 0, Hex(0xffffff) }, { 0.45f, Hex(0xfff08a) }, { 1, Hex(0xffa51f) } });
    effect.text.outline = 5;
    effect.text.outlineColor = Hex(0x3b1870);
    effect.text.shadowDy = 4;
    effect.text.shadowBlur = 3;
    effect.text.shadowColor = Hex(0x000000, 0.5f);
    effect.text.gloss = 0.0f;

    // The list holds pointers because an initializer list of values would copy the styles with
    // their paints.
    for (const DigitStyle* s : { &score, &gold, &effect }) MakeStyle(catalog, context.bold, *s);
}

} // namespace art
