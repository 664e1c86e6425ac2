/*
 * Paints the title screen's pictures and registers them as four sprites. Logo sets its big word
 * letter by letter through Letter, which turns each glyph, and its second word with a plain
 * DrawText on a plate. Vexo and Lumo share a frame: AppIcon lays the rounded background, the motif
 * follows, and IconFinish must come last because it puts name, sheen and bevel over everything.
 * Positions are mostly pixels for fixed picture sizes, so changing a size means revisiting them.
 */
#include "Art.h"
#include "Random.h"
#include "TileArt.h"

#include <cmath>
#include <string>

namespace art {

namespace {

// The gradient follows the letter height, from 18 to 135 pixels at a height of 150, but outline
// and shadow are fixed pixel widths and do not scale along.
TextStyle LetterStyle(Color color, float height)
{
    TextStyle t;
    t.fill = paint::Linear({ 0, height * 0.12f }, { 0, height * 0.9f },
        { { 0, Shade(color, 0.65f) }, { 0.45f, Shade(color, 0.1f) }, { 1, Shade(color, -0.25f) } });
    t.outline = 7;
    t.outlineColor = palette::kInk;
    t.outer = 5;
    t.outerColor = Hex(0xffffff);
    t.shadowDy = 8;
    t.shadowBlur = 6;
    t.shadowColor = Hex(0x02040c, 0.6f);
    t.gloss = 0.25f;
    return t;
}

// Places one letter, turned a little, with its centre at (cx, cy).
void Letter(Image& img, Font& font, const std::string& letter, int size, Color color, float cx, float cy, float turn)
{
    TextStyle style = LetterStyle(color, static_cast<float>(size));
    // Each letter is drawn into its own picture, which is then turned by
    // resampling its coverage and colours together.
    TextMasks t = MakeText(font, letter, size, style, 12);
    Image glyph(t.Silhouette().Width(), t.Silhouette().Height());
    // The shadow is switched off for the glyph, since it would be turned with the letter. It is
    // added after the turn instead, so that it falls straight down for all letters.
    style.shadowDy = 0;
    style.shadowBlur = 0;
    DrawTextMasks(glyph, t, 0, 0, style);
    float a = turn * 3.14159265f / 180.0f, cs = std::cos(a), sn = std::sin(a);
    int w = glyph.Width(), h = glyph.Height();
    // Size of the upright box around the turned glyph, plus 2 pixels to make up for truncation. A
    // glyph of 100 by 150 turned by 6 degrees needs 99.5 + 15.7 = 115.1, so 117 pixels of width.
    int ow = static_cast<int>(std::fabs(w * cs) + std::fabs(h * sn)) + 2;
    int oh = static_cast<int>(std::fabs(w * sn) + std::fabs(h * cs)) + 2;
    Image turned(ow, oh);
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x) {
            // Works backwards: for each target pixel the source position is found by the opposite
            // rotation, so the result has no holes. The halves convert between pixel indices and
            // pixel centres. As y grows downwards, a positive turn looks clockwise.
            float dx = x + 0.5f - ow * 0.5f, dy = y + 0.5f - oh * 0.5f;
            float sx = w * 0.5f + dx * cs + dy * sn - 0.5f, sy = h * 0.5f - dx * sn + dy * cs - 0.5f;
            // Floor and not a plain cast, because positions can be negative at the border: -0.3
            // must give -1, while a cast would give 0 and a negative weight.
            int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
            float tx = sx - x0, ty = sy - y0;
            float acc[4] = { 0, 0, 0, 0 };
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i) {
                    int px = x0 + i, py = y0 + j;
                    // Neighbours outside the glyph count as transparent, which gives the turned
                    // letter a soft edge.
                    if (px < 0 || py < 0 || px >= w || py >= h) continue;
                    // Bilinear weights, which add up to 1: tx = 0.25 and ty = 0.5 give 0.375,
                    // 0.125, 0.375 and 0.125.
                    float k = (i ? tx : 1 - tx) * (j ? ty : 1 - ty);
                    const float* p = glyph.Pixel(px, py);
                    for (int c = 0; c < 4; ++c) acc[c] += p[c] * k;
                }
            std::copy_n(acc, 4, turned.Pixel(x, y));
        }
    int ox = static_cast<int>(cx - ow * 0.5f), oy = static_cast<int>(cy - oh * 0.5f);
    // The coverage is moved into a mask of the target's size so that the shadow can be cast there.
    // It goes on before the letter, and also falls on letters placed earlier.
    Mask shadow = turned.Alpha().Placed(img.Width(), img.Height(), static_cast<float>(ox), static_cast<float>(oy));
    DropShadow(img, shadow, 0, 8, 6, Hex(0x02040c, 0.55f));
    img.Draw(turned, ox, oy);
}

Image Logo(Font& font)
{
    const int w = 640, h = 340;
    Image img(w, h);
    // A few loose tiles behind the letters.
    struct Loose {
        int colour;
        float x, y, size, turn;
    };
    // Here x and y are the top left corner, unlike in Letter, which takes a centre.
    const Loose loose[] = { { 6, 36, 40, 60, -14 }, { 2, 570, 24, 54, 12 }, { 9, 590, 214, 48, -8 }, { 4, 28, 226, 44, 10 } };
    for (const Loose& l : loose) {
        Image tile = ClassicTile(palette::kTileColors[l.colour], static_cast<int>(l.size));
        img.Draw(tile, static_cast<int>(l.x), static_cast<int>(l.y), 0.95f);
    }
    const char* word = "BLOCK";
    // The three arrays run parallel to the letters of `word`. Lift is added to y, so a negative
    // value raises the letter: -8 puts its centre at 102.
    const int colours[] = { 0, 1, 2, 4, 7 };
    const float turns[] = { -6, 4, -3, 5, -5 };
    const float lift[] = { 4, -6, 2, -8, 3 };
    int size = 150;
    // With steps of 114 the centres fall on 92, 206, 320, 434 and 548, so the middle letter sits
    // at the centre of the 640 pixels.
    float x = 92;
    for (int i = 0; i < 5; ++i) {
        std::string letter(1, word[i]);
        Letter(img, font, letter, size, palette::kTileColors[colours[i]], x, 110 + lift[i], turns[i]);
        x += 114;
    }
    // "PUZZLE" on a gold plate.
    Sdf plate = sdf::RoundRect({ w * 0.5f, 256 }, 230, 46, 40);
    DropShadow(img, Mask::FromSdf(w, h, plate), 0, 6, 8, Hex(0x02040c, 0.5f));
    // The larger dark shape goes underneath, and the part the plate leaves uncovered becomes a 5
    // pixel border.
    img.Fill(sdf::Inflate(plate, 5), palette::kInk);
    // The gradient spans the plate from top to bottom, 256 - 46 = 210 to 256 + 46 = 302.
    img.Fill(plate, paint::Vertical(210, 302, Hex(0x6fb8ff), Hex(0x2f52d0)));
    Bevel(img, plate, { 5, 0.45f, 0.5f, Hex(0xffffff), Hex(0x101a5a) });
    TextStyle t;
    t.fill = paint::Linear({ 0, 8 }, { 0, 62 }, { { 0, palette::kGoldLight }, { 0.5f, palette::kGold }, { 1, palette::kGoldDeep } });
    t.outline = 5;
    t.outlineColor = palette::kGoldInk;
    t.shadowDy = 4;
    t.shadowBlur = 3;
    t.shadowColor = Hex(0x000000, 0.5f);
    t.gloss = 0.2f;
    DrawText(img, font, "PUZZLE", { w * 0.5f, 254 }, 72, t, 420, 84);
    return img;
}

Image AppIcon(Color top, Color bottom)
{
    const int s = 240;
    Image img(s, s);
    // The margin of 8 pixels leaves room for the shadow. IconFinish builds the same shape again,
    // so margin and corner radius must be changed in both places.
    Sdf body = sdf::RoundRect({ s * 0.5f, s * 0.5f }, s * 0.5f - 8, s * 0.5f - 8, 52);
    DropShadow(img, Mask::FromSdf(s, s, body), 0, 5, 8, Hex(0x000000, 0.5f));
    img.Fill(body, paint::Linear({ 0, 0 }, { s * 0.6f, s * 1.0f }, { { 0, top }, { 1, bottom } }));
    return img;
}

// Expects a square picture from AppIcon with its motif already painted. The name goes on first,
// then the sheen, and the bevel closes the frame.
void IconFinish(Image& img, Font& font, const std::string& name, Color ink)
{
    const int s = img.Width();
    Sdf body = sdf::RoundRect({ s * 0.5f, s * 0.5f }, s * 0.5f - 8, s * 0.5f - 8, 52);
    TextStyle t;
    t.fill = paint::Vertical(0, 60, Hex(0xffffff), Hex(0xe4e8ff));
    t.outline = 5;
    t.outlineColor = ink;
    t.shadowDy = 4;
    t.shadowBlur = 3;
    t.shadowColor = Hex(0x000000, 0.45f);
    DrawText(img, font, name, { s * 0.5f, s - 48.0f }, 58, t, s - 40.0f, 70);
    // The ellipse reaches down to 8 + 72 = 80 pixels on a 240 pixel icon, and the gradient runs
    // out at 84, so the sheen fades before its edge.
    Sdf sheen = sdf::Intersect(body, sdf::Ellipse({ s * 0.42f, 8 }, s * 0.6f, s * 0.3f));
    img.Fill(sheen, paint::Vertical(0, s * 0.35f, Color { 1, 1, 1, 0.22f }, Color { 1, 1, 1, 0 }));
    Bevel(img, body, { 5, 0.35f, 0.6f, Hex(0xffffff), Hex(0x000000) });
}

// VEXO: a hexagon vortex.
Image Vexo(Font& font)
{
    Image img = AppIcon(Hex(0x7b2ff7), Hex(0x1a0b5e));
    const int s = img.Width();
    Vec2 c { s * 0.5f, s * 0.42f };
    const Color ring[] = { Hex(0xff5fa2), Hex(0xffb13b), Hex(0xffe45c), Hex(0x5ff0c8), Hex(0x5fb8ff), Hex(0xc18bff) };
    for (int i = 0; i < 6; ++i) {
        // Radii shrink from 78 to 18 while each ring is turned 11 degrees further than the last;
        // that twist makes the hexagons look like a whirl.
        float r = 78 - i * 12.0f;
        Sdf hex = sdf::Outline(sdf::RegularPolygon(c, r, 6, i * 11.0f), 4.5f);
        Mask m = Mask::FromSdf(s, s, hex);
        // The blurred copy lies under the sharp ring and gives it a glow in its own colour.
        img.Fill(m.Blurred(6), ring[i], 0.6f);
        img.Fill(m, ring[i]);
    }
    img.Fill(sdf::RegularPolygon(c, 10, 6, 60), Hex(0xffffff));
    IconFinish(img, font, "VEXO", Hex(0x2a0a6e));
    return img;
}

// LUMO: glowing orbs joined by light.
Image Lumo(Font& font)
{
    Image img = AppIcon(Hex(0x0fb5a8), Hex(0x082a4e));
    const int s = img.Width();
    struct Orb {
        float x, y, r;
        uint32_t colour;
    };
    const Orb orbs[] = { { 70, 70, 24, 0xfff27a }, { 168, 84, 30, 0x7af5ff }, { 112, 140, 20, 0xff8ad8 }, { 58, 152, 14, 0xa8ff8a } };
    // The end points repeat the orb centres above, so moving an orb means moving its links too.
    // Three links form a triangle and the fourth leads to the smallest orb.
    Sdf links = sdf::Union({ sdf::Capsule({ 70, 70 }, { 168, 84 }, 2.5f), sdf::Capsule({ 168, 84 }, { 112, 140 }, 2.5f),
        sdf::Capsule({ 112, 140 }, { 58, 152 }, 2.5f), sdf::Capsule({ 70, 70 }, { 112, 140 }, 2.5f) });
    Mask linkMask = Mask::FromSdf(s, s, links);
    img.Fill(linkMask.Blurred(6), Hex(0xbff8ff), 0.7f);
    img.Fill(linkMask, Hex(0xffffff), 0.8f);
    // Orbs come after the links so that they hide the ends of the lines.
    for (const Orb& o : orbs) {
        Vec2 c { o.x, o.y };
        img.Fill(Mask::FromSdf(s, s, sdf::Circle(c, o.r * 1.5f)).Blurred(o.r), Hex(o.colour), 0.7f);
        // The gradient's centre is shifted up and to the left of the orb's, which makes the flat
        // disc look like a lit ball.
        img.Fill(sdf::Circle(c, o.r), paint::Radial({ c.x - o.r * 0.3f, c.y - o.r * 0.35f }, o.r * 1.3f,
                                          { { 0, Hex(0xffffff) }, { 0.45f, Hex(o.colour) }, { 1, Shade(Hex(o.colour), -0.35f) } }));
    }
    // A fixed seed keeps the dots the same from run to run. Their centres stay above 0.68 of the
    // height, y = 163, clear of the middle of the name at 192.
    Random rnd(5);
    for (int i = 0; i < 14; ++i) {
        Vec2 p { rnd.Range(24, s - 24.0f), rnd.Range(20, s * 0.68f) };
        img.Fill(sdf::Circle(p, rnd.Range(1.0f, 2.2f)), Hex(0xffffff), rnd.Range(0.4f, 0.9f));
    }
    IconFinish(img, font, "LUMO", Hex(0x053a44));
    return img;
}

Image TitleGlow()
{
    const int w = 720, h = 560;
    Image img(w, h);
    // An elliptical falloff that reaches nothing before the sprite's edges.
    img.Fill(Mask(w, h, 1.0f), [=](float x, float y) {
        // Distances are scaled by half the width and height, so d is 1 in the middle of each side
        // and is clamped to 1 in the corners.
        float dx = (x - w * 0.5f) / (w * 0.5f), dy = (y - h * 0.5f) / (h * 0.5f);
        float d = Clamp01(std::sqrt(dx * dx + dy * dy));
        // Squaring the falloff makes the light gather in the middle: alpha is 0.4 at the centre,
        // 0.1 halfway out and 0 at the edge.
        float k = 1.0f - Smoothstep(0.0f, 1.0f, d);
        return Color { 0.5f, 0.66f, 1.0f, 0.4f * k * k };
    });
    return img;
}

} // namespace

// Both icons and the logo use the bold font of the context; the glow is a separate sprite, so it
// can be drawn independently of the logo.
void MakeTitle(AssetCatalog& catalog, ArtContext& context)
{
    const std::string dir = "Sprites/Title/";
    catalog.AddSprite(dir + "logo", Logo(context.bold), "game logo on the title screen");
    catalog.AddSprite(dir + "logo_glow", TitleGlow(), "soft light behind the logo");
    catalog.AddSprite(dir + "inhouse_vexo", Vexo(context.bold), "promoted game VEXO (IN_HOUSE_AD_TYPE 0)");
    catalog.AddSprite(dir + "inhouse_lumo", Lumo(context.bold), "promoted game LUMO (IN_HOUSE_AD_TYPE 1)");
}

} // namespace art
