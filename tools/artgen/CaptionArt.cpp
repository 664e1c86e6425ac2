/*
 * Draws words as slanted, stroked images and adds them to a catalogue. Each row of a constant
 * table supplies text and colours that become a TextStyle. A font size is fitted to the wanted
 * height, the text masks are built, and they are built once more at a smaller size when the word
 * is too wide. The masks then go onto a new image, with stars on top for a few of the rows.
 */
#include "Art.h"
#include "Random.h"

#include <cmath>
#include <string>

namespace art {

namespace {

struct Caption {
    const char* name;
    const char* text;
    uint32_t top, middle, bottom; // fill gradient
    uint32_t ink;                  // inner stroke
    const char* note;
};

TextStyle CaptionStyle(const Caption& c, float height)
{
    TextStyle t;
    // The gradient is measured in the text's own box, which DrawTextMasks moves to the drawing
    // position. For a height of 90 it runs from y 13.5 to 76.5, which leaves out the 6 + 4 pixels
    // that the two strokes take at the top and bottom.
    t.fill = paint::Linear({ 0, height * 0.15f }, { 0, height * 0.85f },
        { { 0, Hex(c.top) }, { 0.5f, Hex(c.middle) }, { 1, Hex(c.bottom) } });
    t.outline = 6;
    t.outlineColor = Hex(c.ink);
    t.outer = 4;
    t.outerColor = Hex(0xffffff);
    t.shadowDy = 6;
    t.shadowBlur = 5;
    t.shadowColor = Hex(0x050818, 0.55f);
    t.gloss = 0.22f;
    t.slant = 0.14f;
    return t;
}

// A caption of big slanted letters trimmed to its ink with a margin for the
// shadow; the tallest letters of every caption are the same height.
Image CaptionImage(Font& font, const Caption& c, int height, bool sparkles)
{
    const float inkHeight = height - 22.0f;
    TextStyle style = CaptionStyle(c, inkHeight);
    // The size is fitted to one sample word instead of c.text, so captions of the same height
    // start from the same font size whatever letters they contain.
    int size = FitFontSize(font, "EGLO", style, inkHeight);
    TextMasks t = MakeText(font, c.text, size, style, 0);
    // Captions stand over the board centred on columns 2 to 5, so they stay
    // narrow enough not to leave the screen.
    int width = std::min(480, t.Silhouette().Width() + 28);
    if (t.Silhouette().Width() + 28 > width) {
        // A text 600 pixels wide at size 80 becomes 80 * 452 / 600 = 60. The masks hold pixels of
        // the old size, so they must be made again.
        size = size * (width - 28) / t.Silhouette().Width();
        t = MakeText(font, c.text, size, style, 0);
    }
    Image img(width, height);
    float x = std::round((width - t.Silhouette().Width()) * 0.5f);
    // Centring in height - 8 shifts the text up to leave room for the shadow. In a 112 pixel
    // image, 90 pixel text starts at y 7 and keeps 15 pixels below.
    float y = std::round((height - 8 - t.Silhouette().Height()) * 0.5f);
    DrawTextMasks(img, t, x, y, style);
    if (sparkles) {
        Random rnd(11);
        // Each star takes its x, y and radius from the generator in that order, so an added or
        // moved Range call changes the stars after it.
        for (int i = 0; i < 6; ++i) {
            float sx = rnd.Range(0.08f, 0.92f) * width, sy = rnd.Range(0.12f, 0.5f) * height;
            float r = rnd.Range(7, 13);
            Sdf star = sdf::Star({ sx, sy }, r, r * 0.22f, 4, 0);
            Mask glow = Mask::FromSdf(width, height, sdf::Circle({ sx, sy }, r * 0.45f)).Blurred(6);
            img.Fill(glow, Color { 1, 1, 0.85f, 0.7f });
            img.Fill(star, Color { 1, 1, 1, 1 });
        }
    }
    return img;
}

} // namespace

void MakeCaptions(AssetCatalog& catalog, ArtContext& context)
{
    // Cooler colours for fewer lines, hotter ones for more; the three
    // special patterns have colours of their own.
    const Caption captions[] {
        { "line_2", "TWO LINES", 0xe6fbff, 0x7fdcff, 0x2f8cff, 0x0b2466, "score caption 0: two lines at once" },
        { "line_3", "THREE LINES", 0xf0ffd8, 0x8ef06e, 0x21b35a, 0x0b3f24, "score caption 1: three lines" },
        { "line_4", "FOUR LINES", 0xfffbd6, 0xffe05a, 0xffa41c, 0x5c2a00, "score caption 2: four lines" },
        { "line_5", "FIVE LINES", 0xfff0dc, 0xffa26a, 0xff5b2e, 0x5a1200, "score caption 3: five lines" },
        { "line_6", "SIX LINES", 0xffe6f8, 0xff8adf, 0xe6309f, 0x4f0a40, "score caption 4: six lines" },
        { "gap_shot", "GAP SHOT!", 0xf3e6ff, 0xc79bff, 0x8d4dff, 0x290a63, "score caption 5: gap shot" },
        { "edge", "EDGE!", 0xe0fff6, 0x6ff0cf, 0x12b89a, 0x07423b, "score caption 6: edge" },
        { "perfect", "PERFECT!", 0xfffde0, 0xffd84a, 0xff8a1a, 0x5a1a00, "score caption 7: perfect" },
        { "combo", "COMBO", 0xfff2cf, 0xffb347, 0xff5f3a, 0x55100a, "combo caption beside the combo counter" },
        { "clear", "BOARD CLEAR!", 0xffffff, 0xa8f0ff, 0x41b5ff, 0x0b2466, "caption of the board-clear effect" },
        { "new_best", "NEW BEST!", 0xfffde0, 0xffd84a, 0xff8a1a, 0x5a1a00, "new best score celebration" },
    };
    for (const Caption& c : captions) {
        // The copy into a std::string makes the comparisons below compare text; on the const char*
        // they would compare addresses.
        std::string name = c.name;
        bool sparkles = name == "perfect" || name == "new_best" || name == "clear";
        catalog.AddSprite("Sprites/Captions/" + name, CaptionImage(context.bold, c, 112, sparkles), c.note);
    }
}

} // namespace art
