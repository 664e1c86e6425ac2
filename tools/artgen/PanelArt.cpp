/*
 * Paints popup panels, inset fields, ribbons, switches, check marks and coin pictures, then
 * registers them with size and usage notes. The builders share one method: define a shape as a
 * distance field, lay down its shadow, fill it, then add bevel, inner shadow or gloss on top.
 * Later draws cover earlier ones, so the order within a builder is part of the design. MakePanels
 * supplies sizes and colours, which lets one builder serve several sprites.
 */
#include "Art.h"
#include "Emblems.h"
#include "IconArt.h"

#include <string>

namespace art {

namespace {

// Popups leave this much room on every side for their shadow.
constexpr int kPanelMargin = 16;

Image Panel(int width, int height, float radius)
{
    Image img(width, height);
    float m = kPanelMargin;
    Vec2 c { width * 0.5f, height * 0.5f };
    // For a 560 x 440 panel the face spans x 16 to 544 and y 16 to 418. The 6 px extra at the
    // bottom matches the shadow's downward offset.
    Sdf outer = sdf::RoundRect({ c.x, c.y - 3 }, width * 0.5f - m, height * 0.5f - m - 3, radius);
    DropShadow(img, Mask::FromSdf(width, height, outer), 0, 6, 14, Hex(0x000000, 0.55f));
    // A light rim, then the body, then a soft inner glow at the top.
    img.Fill(outer, paint::Vertical(m, height - m, Hex(0x7f9cf2), Hex(0x3c52a8)));
    Bevel(img, outer, { 4, 0.4f, 0.5f, Hex(0xffffff), Hex(0x1a2560) });
    // Shrinking the outer shape by 7 px leaves the lighter fill visible as an even rim, with no
    // second set of coordinates to maintain.
    Sdf body = sdf::Inflate(outer, -7);
    img.Fill(body, paint::Vertical(m, height - m, Hex(0x2a3f88), palette::kPanelDeep));
    InnerShadow(img, body, 6, Hex(0x000000, 0.35f));
    Sdf glow = sdf::Intersect(body, sdf::Ellipse({ c.x, m + 10 }, width * 0.45f, 70));
    // Blurring works on pixels, so the glow is turned into a mask first. The low opacity keeps it
    // a faint sheen.
    img.Fill(Mask::FromSdf(width, height, glow).Blurred(20), Hex(0x8fb0ff), 0.18f);
    return img;
}

Image Inset(int width, int height, float radius)
{
    Image img(width, height);
    Sdf box = sdf::RoundRect({ width * 0.5f, height * 0.5f }, width * 0.5f - 1, height * 0.5f - 1, radius);
    img.Fill(box, paint::Vertical(0, height, Hex(0x0b1438, 0.9f), Hex(0x132055, 0.9f)));
    InnerShadow(img, box, 6, Hex(0x000000, 0.55f));
    // The outline's paint is transparent down to 45% of the height and strongest at the bottom, so
    // only the lower edge catches light. Together with the inner shadow this makes the field look
    // sunken.
    img.Fill(sdf::Outline(box, 0.8f), paint::Vertical(height * 0.45f, static_cast<float>(height), Hex(0x6a86e0, 0), Hex(0x6a86e0, 0.55f)));
    return img;
}

// A ribbon banner for popup titles: a band with folded tails.
Image Ribbon(int width, int height, Color top, Color bottom, Color fold)
{
    Image img(width, height);
    float w = static_cast<float>(width), h = static_cast<float>(height);
    // All measures derive from the height. At 120 px the tail unit is 66 and the band runs from y
    // 14.4 to 96.
    float tail = h * 0.55f, bandTop = h * 0.12f, bandBottom = h * 0.8f;
    // The last point, pulled inwards, cuts the notch in the tail's end. At height 120 the tail
    // reaches x 85.8 while the band starts at 52.8, so the join is hidden under the band.
    Sdf leftTail = sdf::Polygon({ { 0, bandTop + h * 0.16f }, { tail * 1.3f, bandTop + h * 0.16f },
        { tail * 1.3f, h - 2 }, { 0, h - 2 }, { tail * 0.45f, (bandTop + h) * 0.55f } });
    Sdf rightTail = sdf::Polygon({ { w, bandTop + h * 0.16f }, { w - tail * 1.3f, bandTop + h * 0.16f },
        { w - tail * 1.3f, h - 2 }, { w, h - 2 }, { w - tail * 0.45f, (bandTop + h) * 0.55f } });
    Sdf tails = sdf::Union(leftTail, rightTail);
    DropShadow(img, Mask::FromSdf(width, height, tails), 0, 3, 4, Hex(0x000000, 0.4f));
    img.Fill(tails, Shade(bottom, -0.25f));
    // Little dark folds where the band turns behind itself.
    img.Fill(sdf::Polygon({ { tail * 0.8f, bandBottom }, { tail * 1.3f, bandBottom }, { tail * 1.3f, h - 2 } }), fold);
    // Mirror of the left fold. Both triangles hang from the band's bottom edge in the strip where
    // band and tail overlap, and must be painted after the tails and before the band.
    img.Fill(sdf::Polygon({ { w - tail * 0.8f, bandBottom }, { w - tail * 1.3f, bandBottom }, { w - tail * 1.3f, h - 2 } }), fold);
    Sdf band = sdf::RoundRect({ w * 0.5f, (bandTop + bandBottom) * 0.5f }, w * 0.5f - tail * 0.8f, (bandBottom - bandTop) * 0.5f, 8);
    DropShadow(img, Mask::FromSdf(width, height, band), 0, 3, 5, Hex(0x000000, 0.35f));
    img.Fill(band, paint::Vertical(bandTop, bandBottom, top, bottom));
    Bevel(img, band, { 4, 0.4f, 0.5f, Hex(0xffffff), Shade(bottom, -0.5f) });
    // The gloss sits in the upper part of the band, y 16.8 to 52.8 at height 120. It is wider than
    // the image, so the intersection trims it to the band's outline.
    img.Fill(sdf::Intersect(band, sdf::RoundRect({ w * 0.5f, bandTop + (bandBottom - bandTop) * 0.25f }, w, (bandBottom - bandTop) * 0.22f, 0)),
        Color { 1, 1, 1, 0.22f });
    return img;
}

// Both states have the same canvas and track, so one sprite can replace the other without a shift;
// only the colours and the knob position differ.
Image Toggle(bool on)
{
    const int w = 128, h = 68;
    Image img(w, h);
    Sdf track = sdf::RoundRect({ w * 0.5f, h * 0.5f }, w * 0.5f - 3, h * 0.5f - 5, h * 0.5f - 5);
    img.Fill(track, on ? paint::Vertical(5, h - 5, Hex(0x3fbf4f), Hex(0x6fe27a)) : paint::Vertical(5, h - 5, Hex(0x1a2350), Hex(0x2a3670)));
    InnerShadow(img, track, 6, Hex(0x000000, 0.45f));
    img.Fill(sdf::Outline(track, 1), on ? Hex(0x1f7a2c) : Hex(0x0b1130), 0.8f);
    // The knob centre is half a height from one end: x = 34 when off, 94 when on.
    float kx = on ? w - h * 0.5f : h * 0.5f;
    Sdf knob = sdf::Circle({ kx, h * 0.5f - 1 }, h * 0.5f - 9);
    DropShadow(img, Mask::FromSdf(w, h, knob), 0, 3, 4, Hex(0x000000, 0.45f));
    img.Fill(knob, paint::Vertical(9, h - 9, Hex(0xffffff), Hex(0xd6def5)));
    Bevel(img, knob, { 3, 0.3f, 0.8f, Hex(0xffffff), Hex(0x6a7898) });
    return img;
}

Image CheckBox(bool checked)
{
    const int s = 72;
    Image img(s, s);
    // The box is 52 px square, leaving a margin in which the larger tick can stick out. The canvas
    // is the same in both states.
    Sdf box = sdf::RoundRect({ s * 0.5f, s * 0.5f + 2 }, 26, 26, 10);
    img.Fill(box, paint::Vertical(8, s - 4, Hex(0x0c1538), Hex(0x18245c)));
    InnerShadow(img, box, 5, Hex(0x000000, 0.5f));
    img.Fill(sdf::Outline(box, 1.8f), Hex(0x7f9cf2));
    if (checked) {
        Sdf tick = IconShape("check", 62, { 8, 0 });
        // The tick grown by 3.5 px is filled white first, and the green tick over it leaves a
        // white border of that width. The shadow uses the grown shape so it starts outside the
        // border.
        Mask m = Mask::FromSdf(s, s, sdf::Inflate(tick, 3.5f));
        DropShadow(img, m, 0, 2, 2, Hex(0x000000, 0.45f));
        img.Fill(m, Hex(0xffffff));
        img.Fill(tick, paint::Vertical(6, 56, Hex(0x8ff07d), Hex(0x2aa84a)));
    }
    return img;
}

Image CheckMark()
{
    const int s = 72;
    Image img(s, s);
    // Same layers as the tick in CheckBox, slightly smaller and placed for a sprite that stands
    // alone.
    Sdf tick = IconShape("check", 60, { 6, 6 });
    Mask m = Mask::FromSdf(s, s, sdf::Inflate(tick, 3.5f));
    DropShadow(img, m, 0, 2, 2, Hex(0x000000, 0.45f));
    img.Fill(m, Hex(0xffffff));
    img.Fill(tick, paint::Vertical(10, 62, Hex(0x8ff07d), Hex(0x2aa84a)));
    return img;
}

Image CoinPile()
{
    const int w = 240, h = 190;
    Image img(w, h);
    // The coin is rendered once and drawn seven times.
    Image coin = Coin(92);
    // Back row first so nearer coins overlap farther ones.
    const int spots[][2] = { { 40, 30 }, { 108, 16 }, { 20, 70 }, { 74, 60 }, { 128, 58 }, { 54, 96 }, { 110, 96 } };
    // Spots are top-left corners. With a 92 px coin the farthest edges are 128 + 92 = 220 and 96 +
    // 92 = 188, inside the 240 x 190 canvas; check this when moving a coin.
    for (const auto& p : spots) img.Draw(coin, p[0], p[1]);
    return img;
}

} // namespace

void MakePanels(AssetCatalog& catalog, ArtContext&)
{
    const std::string dir = "Sprites/UI/Popup/";
    // The 16 here repeats kPanelMargin as text, so change both together.
    const std::string shadow = "; the face is inset 16 px for its shadow";
    catalog.AddSprite(dir + "panel_small", Panel(560, 440, 44), "quit and daily-bonus popups" + shadow);
    catalog.AddSprite(dir + "panel_medium", Panel(600, 660, 48), "relay, shop and options popups" + shadow);
    catalog.AddSprite(dir + "panel_large", Panel(640, 900, 52), "result popup and terms screens" + shadow);
    catalog.AddSprite(dir + "panel_slice", Panel(160, 160, 44), "popup panel for nine-slice scaling" + shadow, 64);
    catalog.AddSprite(dir + "inset", Inset(480, 110, 28), "dark field for gold, scores and texts inside a popup");
    // The corner curve ends 1 + 28 = 29 px in, within the 36 px border, which leaves 24 px in the
    // middle to stretch.
    catalog.AddSprite(dir + "inset_slice", Inset(96, 96, 28), "dark field for nine-slice scaling", 36);
    catalog.AddSprite(dir + "ribbon_gold", Ribbon(520, 120, Hex(0xffd45a), Hex(0xff9a1f), Hex(0x7a3f00)),
        "title ribbon on top of a popup (best score, daily bonus)");
    catalog.AddSprite(dir + "ribbon_blue", Ribbon(520, 120, Hex(0x6fb8ff), Hex(0x3a62e0), Hex(0x14256e)),
        "title ribbon on top of a popup (options, shop, quit)");
    catalog.AddSprite(dir + "ribbon_red", Ribbon(520, 120, Hex(0xff8a7a), Hex(0xe2403f), Hex(0x6e1219)),
        "title ribbon on top of a popup (game over, continue)");
    catalog.AddSprite("Sprites/UI/Toggles/toggle_on", Toggle(true), "switch in the on position");
    catalog.AddSprite("Sprites/UI/Toggles/toggle_off", Toggle(false), "switch in the off position");
    catalog.AddSprite("Sprites/UI/Toggles/checkbox", CheckBox(false), "empty check box (consent toggles)");
    catalog.AddSprite("Sprites/UI/Toggles/checkbox_on", CheckBox(true), "ticked check box");
    catalog.AddSprite("Sprites/UI/Toggles/check_mark", CheckMark(), "check mark shown when an option is on");
    // Each coin size is rendered separately rather than scaled from one picture, so its edges are
    // made for that size.
    catalog.AddSprite("Sprites/UI/coin", Coin(56), "gold coin beside the gold counter");
    catalog.AddSprite("Sprites/UI/coin_large", Coin(112), "gold coin for popups (daily bonus, continue, shop)");
    catalog.AddSprite("Sprites/UI/coin_pile", CoinPile(), "pile of coins (shop offer, daily bonus)");
    // The lambda is called on the spot, so the catalog receives the finished image. One mask
    // serves both shadow and fill, while the bevel needs the distance field itself.
    catalog.AddSprite("Sprites/UI/crown", [] {
        Image img(64, 64);
        Sdf crown = IconShape("crown", 56, { 4, 2 });
        Mask m = Mask::FromSdf(64, 64, crown);
        DropShadow(img, m, 0, 2, 2, Hex(0x000000, 0.4f));
        img.Fill(m, paint::Vertical(8, 56, palette::kGoldLight, palette::kGoldDeep));
        Bevel(img, crown, { 3, 0.45f, 0.5f, Hex(0xffffff), Hex(0x7a3f00) });
        return img;
    }(), "crown beside the best score");
}

} // namespace art
