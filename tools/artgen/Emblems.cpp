/*
 * Paints three badges from signed distance shapes, back to front on a transparent square: shadow,
 * rim, gradient face, bevel, then the symbol where there is one, and last a pale gloss clipped to
 * the face. The order matters because later fills cover earlier ones. Lengths are fractions of the
 * size, so the proportions hold as it changes; only the badge's text outline and text blur have
 * fixed pixel parts. The functions share no state, and each returns its own image.
 */
#include "Emblems.h"

#include "Art.h"

#include <string>

namespace art {

Image Coin(int size)
{
    float s = static_cast<float>(size);
    // The centre sits 2% high to leave room for the edge below. At size 100 the face spans y 4 to
    // 92 and the edge 8 to 96.
    Vec2 c { s * 0.5f, s * 0.5f - s * 0.02f };
    float r = s * 0.44f;
    Image img(size, size);
    // The coin's edge shows under its face, as if it had thickness.
    Sdf edge = sdf::Circle({ c.x, c.y + s * 0.04f }, r);
    DropShadow(img, Mask::FromSdf(size, size, edge), 0, s * 0.02f, s * 0.04f, Hex(0x000000, 0.35f));
    img.Fill(edge, palette::kGoldDeep);
    Sdf face = sdf::Circle(c, r);
    img.Fill(face, paint::Linear({ c.x - r, c.y - r }, { c.x + r, c.y + r },
                       { { 0, palette::kGoldLight }, { 0.45f, palette::kGold }, { 1, Hex(0xf0961c) } }));
    Bevel(img, face, { s * 0.07f, 0.5f, 0.5f, Hex(0xffffff), Hex(0x9a4d00) });
    Sdf inner = sdf::Circle(c, r * 0.7f);
    img.Fill(sdf::Outline(inner, s * 0.018f), Hex(0xb86a08), 0.7f);
    Sdf star = sdf::Inflate(sdf::Star({ c.x, c.y + s * 0.01f }, r * 0.48f, r * 0.22f, 5), s * 0.01f);
    Mask starMask = Mask::FromSdf(size, size, star);
    // The pale copy lies slightly lower and is painted first, so only a thin light rim stays
    // visible under the darker star.
    img.Fill(starMask.Shifted(0, s * 0.02f), Hex(0xfff4b8), 0.8f);
    img.Fill(starMask, Hex(0xe08a10));
    Sdf shine = sdf::Intersect(face, sdf::Ellipse({ c.x - r * 0.3f, c.y - r * 0.55f }, r * 0.5f, r * 0.25f));
    img.Fill(shine, Color { 1, 1, 1, 0.45f });
    return img;
}

Image ScoreStar(int size)
{
    float s = static_cast<float>(size);
    Vec2 c { s * 0.5f, s * 0.53f };
    Image img(size, size);
    Sdf star = sdf::Inflate(sdf::Star(c, s * 0.44f, s * 0.21f, 5), s * 0.04f);
    Mask m = Mask::FromSdf(size, size, star);
    DropShadow(img, m, 0, s * 0.03f, s * 0.05f, Hex(0x000000, 0.4f));
    img.Fill(m, palette::kGoldDeep);
    // Same points as the gold star, but the offset is -0.02 instead of +0.04, which leaves a gold
    // rim around the blue.
    Sdf face = sdf::Inflate(sdf::Star(c, s * 0.44f, s * 0.21f, 5), -s * 0.02f);
    img.Fill(face, paint::Vertical(c.y - s * 0.4f, c.y + s * 0.35f, Hex(0x9fe6ff), Hex(0x2f7bf0)));
    Bevel(img, face, { s * 0.06f, 0.5f, 0.3f, Hex(0xffffff), Hex(0x0f2f8a) });
    Sdf shine = sdf::Intersect(face, sdf::Ellipse({ c.x - s * 0.08f, c.y - s * 0.16f }, s * 0.22f, s * 0.12f));
    img.Fill(shine, Color { 1, 1, 1, 0.5f });
    return img;
}

Image MultiplierBadge(Font& font, int size, int value)
{
    float s = static_cast<float>(size);
    Vec2 c { s * 0.5f, s * 0.5f };
    Image img(size, size);
    Sdf outer = sdf::Circle(c, s * 0.45f);
    DropShadow(img, Mask::FromSdf(size, size, outer), 0, s * 0.03f, s * 0.05f, Hex(0x000000, 0.4f));
    // The first and last stops are equal so that the sweep closes without a visible seam.
    img.Fill(outer, paint::Conic(c, { { 0, Hex(0xffe27a) }, { 0.5f, Hex(0xff9f2e) }, { 1, Hex(0xffe27a) } }));
    Sdf face = sdf::Circle(c, s * 0.37f);
    img.Fill(face, paint::Vertical(c.y - s * 0.37f, c.y + s * 0.37f, Hex(0xff79c8), Hex(0x9b2fd8)));
    Bevel(img, face, { s * 0.05f, 0.45f, 0.6f, Hex(0xffffff), Hex(0x3d0a6e) });
    TextStyle t;
    t.fill = paint::Vertical(0, s * 0.5f, Hex(0xffffff), Hex(0xffe7fb));
    // Integer division: size 96 gives 4, and sizes below 72 stay at the minimum of 2.
    t.outline = std::max(2, size / 24);
    t.outlineColor = Hex(0x3d0a6e);
    t.shadowDy = s * 0.02f;
    t.shadowBlur = 1.5f;
    // Zero and negative values show the sign alone, set larger: 60 pixels instead of 42 at size
    // 100.
    std::string text = value > 0 ? "\u00d7" + std::to_string(value) : "\u00d7";
    DrawText(img, font, text, { c.x, c.y }, static_cast<int>(s * (value > 0 ? 0.42f : 0.6f)), t, s * 0.66f, s * 0.56f);
    Sdf shine = sdf::Intersect(face, sdf::Ellipse({ c.x, c.y - s * 0.22f }, s * 0.26f, s * 0.1f));
    img.Fill(shine, Color { 1, 1, 1, 0.28f });
    return img;
}

} // namespace art
