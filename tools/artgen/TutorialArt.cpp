/*
 * Builds five tutorial sprites from signed distance shapes and hands them to the asset catalogue.
 * Shapes are combined as Sdf values, turned into masks where a shadow, glow or ink rim needs one,
 * and painted from back to front, so later fills cover earlier ones. Apart from the target cell,
 * which follows kTileSize, positions are fixed pixels with y growing downwards, and the catalogue
 * notes repeat some of them.
 */
#include "Art.h"
#include "TileArt.h"

#include <cmath>
#include <numbers>
#include <string>

namespace art {

namespace {

// The pointing hand, upright with the index finger up; the guide's
// animation tilts and moves it.
Image Hand()
{
    const int w = 150, h = 190;
    Image upright(w, h);
    // The capsule's round end reaches y = 22 - 15 = 7, so the point (60, 10) given in the
    // catalogue note lies just inside the tip. Moving the finger means changing that note too.
    Sdf finger = sdf::Capsule({ 60, 22 }, { 60, 100 }, 15);
    Sdf palm = sdf::RoundRect({ 80, 128 }, 40, 36, 22);
    Sdf knuckles = sdf::Union({ sdf::Capsule({ 80, 98 }, { 104, 98 }, 13), sdf::Capsule({ 84, 121 }, { 110, 121 }, 13),
        sdf::Capsule({ 84, 143 }, { 106, 143 }, 12) });
    Sdf thumb = sdf::Capsule({ 52, 128 }, { 30, 106 }, 13);
    // Finger and palm melt together first. Knuckles and thumb use a plain union between
    // themselves, so the fingers stay distinct, and are then blended in with a smaller radius.
    Sdf hand = sdf::SmoothUnion(sdf::SmoothUnion(finger, palm, 6), sdf::Union(knuckles, thumb), 4);
    Sdf cuff = sdf::RoundRect({ 82, 172 }, 40, 14, 8);
    // Growing the joined shape by 4 px leaves an ink rim around hand and cuff once both are
    // painted over it.
    Mask silhouette = Mask::FromSdf(w, h, sdf::Inflate(sdf::Union(hand, cuff), 4));
    DropShadow(upright, silhouette, 4, 8, 8, Hex(0x000000, 0.4f));
    upright.Fill(silhouette, palette::kInk);
    upright.Fill(hand, paint::Linear({ 30, 20 }, { 120, 160 }, { { 0, Hex(0xffffff) }, { 1, Hex(0xdfe6f5) } }));
    Bevel(upright, hand, { 7, 0.3f, 0.9f, Hex(0xffffff), Hex(0x8a96b8) });
    // Creases between the folded fingers.
    for (float y : { 110.0f, 132.0f })
        upright.Fill(sdf::Capsule({ 86, y }, { 106, y }, 1.3f), Hex(0x8a96b8), 0.8f);
    // Painted after the hand because the cuff starts at y = 172 - 14 = 158 while the palm runs
    // down to 128 + 36 = 164; the cuff hides that overlap.
    upright.Fill(cuff, paint::Vertical(158, 186, Hex(0x5aa8ff), Hex(0x2f5fd0)));
    Bevel(upright, cuff, { 4, 0.4f, 0.6f, Hex(0xffffff), Hex(0x132a70) });
    return upright;
}

Image TargetCell()
{
    const int s = kTileSize;
    Image img(s, s);
    Sdf cell = sdf::RoundRect({ s * 0.5f, s * 0.5f }, s * 0.5f - 2, s * 0.5f - 2, 11);
    img.Fill(cell, Hex(0xffffff), 0.18f);
    // A dashed rim: the outline kept in 24 arcs around the centre.
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            // Distance to a band reaching 2 px either side of the cell's edge. The edge lies 2 px
            // inside the image, so the band just fits.
            float d = std::fabs(cell(x + 0.5f, y + 0.5f)) - 2.0f;
            float cover = Clamp01(0.5f - d);
            if (cover <= 0) continue;
            float turn = std::atan2(y + 0.5f - s * 0.5f, x + 0.5f - s * 0.5f) / (2 * std::numbers::pi_v<float>) + 0.5f;
            // Position within the current dash period, from 0 to 1. A turn of 0.26 gives 6.24,
            // phase 0.24, which is lit; 0.28 gives 6.72, phase 0.72, which falls in the gap.
            float phase = turn * 24.0f - std::floor(turn * 24.0f);
            cover *= Smoothstep(0.0f, 0.08f, phase) * (1.0f - Smoothstep(0.55f, 0.63f, phase));
            if (cover <= 0) continue;
            float* p = img.Pixel(x, y);
            float a = cover * 0.95f;
            // Source-over blend of white with colour already multiplied by alpha, hence a is added
            // unscaled.
            for (int c = 0; c < 3; ++c) p[c] = a + p[c] * (1 - a);
            p[3] = a + p[3] * (1 - a);
        }
    return img;
}

Image FocusFrame()
{
    const int s = 160;
    Image img(s, s);
    Sdf frame = sdf::RoundRect({ s * 0.5f, s * 0.5f }, s * 0.5f - 22, s * 0.5f - 22, 24);
    Mask ring = Mask::FromSdf(s, s, sdf::Outline(frame, 4));
    // The blurred glow goes down first so the crisp ring stays sharp on top; the 22 px margin
    // gives the glow room to fade.
    img.Fill(ring.Blurred(14), Hex(0xffe27a), 0.9f);
    img.Fill(ring, Hex(0xfff6c8));
    return img;
}

Image Bubble()
{
    const int w = 520, h = 170;
    Image img(w, h);
    Sdf body = sdf::RoundRect({ w * 0.5f, 70 }, w * 0.5f - 14, 56, 36);
    // The tail's top edge at y = 118 sits 8 px inside the body, which ends at 70 + 56 = 126, so
    // the two join without a gap.
    Sdf tail = sdf::Inflate(sdf::Polygon({ { w * 0.5f - 26, 118 }, { w * 0.5f + 26, 118 }, { w * 0.5f, 156 } }), 3);
    Sdf shape = sdf::SmoothUnion(body, tail, 6);
    DropShadow(img, Mask::FromSdf(w, h, shape), 0, 5, 8, Hex(0x000000, 0.4f));
    img.Fill(shape, paint::Vertical(14, 156, Hex(0xffffff), Hex(0xe3e9f8)));
    // Intersecting with the shape keeps just the inner part of the outline, so the rim does not
    // widen the bubble.
    img.Fill(sdf::Intersect(sdf::Outline(shape, 1.5f), shape), Hex(0x9aa8d0));
    return img;
}

Image Arrow()
{
    const int w = 90, h = 110;
    Image img(w, h);
    Sdf arrow = sdf::Inflate(sdf::Union(sdf::RoundRect({ 45, 34 }, 15, 28, 6), sdf::Polygon({ { 10, 56 }, { 80, 56 }, { 45, 98 } })), 3);
    Mask m = Mask::FromSdf(w, h, arrow);
    DropShadow(img, m, 0, 4, 5, Hex(0x000000, 0.4f));
    img.Fill(m, palette::kGoldInk);
    // Shrinking by 4 px leaves the ink fill below visible as a rim of that width.
    Sdf face = sdf::Inflate(arrow, -4);
    img.Fill(face, paint::Vertical(6, 100, palette::kGoldLight, palette::kGoldDeep));
    Bevel(img, face, { 4, 0.45f, 0.5f, Hex(0xffffff), Hex(0x7a3f00) });
    return img;
}

} // namespace

void MakeTutorial(AssetCatalog& catalog, ArtContext&)
{
    const std::string dir = "Sprites/Tutorial/";
    catalog.AddSprite(dir + "hand", Hand(), "pointing hand; fingertip at (60, 10) px");
    catalog.AddSprite(dir + "target_cell", TargetCell(), "one cell of the place to drop the block");
    catalog.AddSprite(dir + "focus_frame", FocusFrame(), "glowing frame of the highlighted block picture", 56);
    catalog.AddSprite(dir + "bubble", Bubble(), "speech bubble for a hint text; tail tip at (260, 156)");
    catalog.AddSprite(dir + "arrow", Arrow(), "bouncing arrow pointing down");
}

} // namespace art
