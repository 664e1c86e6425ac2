/*
 * Builds the pictures of the game's visual effects from distance shapes, blurred masks and
 * gradients, then registers them in a catalogue. Each picture comes from its own function, which
 * layers its fills from back to front on a new image, so the order of the calls decides what
 * covers what. One of them computes its pixels directly and therefore has to store colours already
 * multiplied by alpha.
 */
#include "Art.h"

#include <cmath>
#include <numbers>
#include <string>

namespace art {

namespace {

Image Hammer()
{
    const int s = 240;
    Image img(s, s);
    // The handle: turned wood with a darker grip.
    Sdf handle = sdf::RoundRect({ 120, 160 }, 13, 70, 12);
    // Handle and head are merged into one mask so that they cast a single shadow; two separate
    // shadows would be darker where the parts overlap. It is drawn first because the later fills
    // must cover it.
    Mask all = Mask::FromSdf(s, s, handle);
    Sdf head = sdf::RoundRect({ 120, 62 }, 88, 44, 22);
    all.Max(Mask::FromSdf(s, s, head));
    DropShadow(img, all, 4, 8, 8, Hex(0x000000, 0.45f));
    img.Fill(handle, paint::Linear({ 107, 0 }, { 133, 0 }, { { 0, Hex(0xe0a062) }, { 0.45f, Hex(0xc4793a) }, { 1, Hex(0x7a4218) } }));
    // RoundRect takes half sizes around a centre, so the grip covers x 105 to 135 and y 166 to
    // 226. Its lower edge is the (120, 226) quoted in the sprite's note in MakeEffects; keep the
    // two in step.
    Sdf grip = sdf::RoundRect({ 120, 196 }, 15, 30, 12);
    img.Fill(grip, paint::Linear({ 105, 0 }, { 135, 0 }, { { 0, Hex(0xd0453f) }, { 0.5f, Hex(0xa52a2a) }, { 1, Hex(0x5e1414) } }));
    for (int i = 0; i < 4; ++i) img.Fill(sdf::RoundRect({ 120, 176.0f + i * 13 }, 15, 1.2f, 1), Hex(0x4a0e0e), 0.5f);
    // The head: a golden drum with steel faces at both ends.
    img.Fill(head, paint::Vertical(18, 106, Hex(0xffe08a), Hex(0xd9831c)));
    Bevel(img, head, { 8, 0.45f, 0.7f, Hex(0xffffff), Hex(0x6b3a06) });
    // The faces span x 32 to 68 and 172 to 208, flush with the ends of the head, and stand out 2
    // pixels above and below it.
    for (float x : { 50.0f, 190.0f }) {
        Sdf face = sdf::RoundRect({ x, 62 }, 18, 46, 14);
        img.Fill(face, paint::Vertical(16, 108, Hex(0xe9eef8), Hex(0x7c879c)));
        Bevel(img, face, { 5, 0.5f, 0.7f, Hex(0xffffff), Hex(0x333a4a) });
    }
    for (float x : { 84.0f, 156.0f }) img.Fill(sdf::RoundRect({ x, 62 }, 5, 43, 3), Hex(0xb8620e), 0.8f);
    // The intersection keeps the highlight within the head if either shape is moved.
    Sdf shine = sdf::Intersect(head, sdf::Ellipse({ 112, 38 }, 60, 12));
    img.Fill(shine, Color { 1, 1, 1, 0.5f });
    return img;
}

Image Burst()
{
    const int s = 320;
    Image img(s, s);
    Vec2 c { s * 0.5f, s * 0.5f };
    Sdf burst = sdf::Star(c, 150, 70, 12, 0);
    // The paint reaches zero alpha at radius 150, inside the border at 160, so the blurred points
    // fade out before the image ends.
    img.Fill(Mask::FromSdf(s, s, burst).Blurred(6), paint::Radial(c, 150, { { 0, Hex(0xffffff) }, { 0.4f, Hex(0xfff3a0) }, { 1, Hex(0xffb02e, 0) } }));
    Sdf core = sdf::Star(c, 100, 52, 12, 15);
    img.Fill(core, paint::Radial(c, 100, { { 0, Hex(0xffffff) }, { 0.6f, Hex(0xfff7c8) }, { 1, Hex(0xffd25a, 0.6f) } }));
    return img;
}

Image Rays()
{
    const int s = 512;
    Image img(s, s);
    Vec2 c { s * 0.5f, s * 0.5f };
    std::vector<Sdf> rays;
    for (int i = 0; i < 16; ++i) {
        // Rays are 9 degrees wide and 22.5 apart. Angles start at the top and run clockwise, since
        // x uses the sine and y the negative cosine: ray 4, at 90 degrees, points right.
        float a0 = (i * 22.5f - 4.5f) * std::numbers::pi_v<float> / 180, a1 = (i * 22.5f + 4.5f) * std::numbers::pi_v<float> / 180;
        // The outer corners lie 300 pixels out, beyond radius 256 where the paint below has faded
        // to nothing, so the straight ends of the triangles don't show.
        rays.push_back(sdf::Polygon({ c, { c.x + 300 * std::sin(a0), c.y - 300 * std::cos(a0) }, { c.x + 300 * std::sin(a1), c.y - 300 * std::cos(a1) } }));
    }
    // The union makes the rays one shape, so their shared centre is covered once and not sixteen
    // times.
    Mask m = Mask::FromSdf(s, s, sdf::Union(std::move(rays))).Blurred(3);
    img.Fill(m, paint::Radial(c, 256, { { 0, Hex(0xfff6c0, 0.9f) }, { 0.5f, Hex(0xffd86a, 0.4f) }, { 1, Hex(0xffd86a, 0) } }));
    return img;
}

Image Beam(bool horizontal)
{
    const int len = 660, thick = 110;
    int w = horizontal ? len : thick, h = horizontal ? thick : len;
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float along = horizontal ? (x + 0.5f) / w : (y + 0.5f) / h;
            float across = std::fabs((horizontal ? (y + 0.5f) / h : (x + 0.5f) / w) - 0.5f) * 2;
            // Each end fades in over 12% of the length, about 79 of 660 pixels.
            float ends = Smoothstep(0, 0.12f, along) * Smoothstep(0, 0.12f, 1 - along);
            // Across the beam a narrow core is added to a wider glow. On the centre line they sum
            // to 1.55 and are clamped to 1; halfway to the edge the core is nearly gone and the
            // glow gives about 0.12.
            float core = std::exp(-across * across * 40.0f);
            float glow = std::exp(-across * across * 6.0f) * 0.55f;
            float a = Clamp01((core + glow) * ends);
            Color c = Mix(Hex(0x9fd8ff), Hex(0xffffff), Clamp01(core * 1.2f));
            float* p = img.Pixel(x, y);
            // Image pixels hold premultiplied colour, so writing c unscaled would make the faded
            // parts too bright.
            p[0] = c.r * a;
            p[1] = c.g * a;
            p[2] = c.b * a;
            p[3] = a;
        }
    return img;
}

Image Radial(int size, Color inner, Color outer)
{
    Image img(size, size);
    // The mask covers the whole square, so the round look comes from the paint alone and `outer`
    // needs zero alpha to hide the corners.
    img.Fill(Mask(size, size, 1.0f), paint::Radial({ size * 0.5f, size * 0.5f }, size * 0.5f, { { 0, inner }, { 1, outer } }));
    return img;
}

Image Ring()
{
    const int s = 256;
    Image img(s, s);
    // Radius 108 in a half size of 128 leaves 20 pixels for the stroke and its blurred halo.
    Sdf ring = sdf::Outline(sdf::Circle({ s * 0.5f, s * 0.5f }, 108), 7);
    img.Fill(Mask::FromSdf(s, s, ring).Blurred(8), Hex(0xbfe4ff), 0.8f);
    img.Fill(ring, Hex(0xffffff), 0.85f);
    return img;
}

Image Sparkle(int size)
{
    float s = static_cast<float>(size);
    Image img(size, size);
    Vec2 c { s * 0.5f, s * 0.5f };
    // Radii and blur scale with the size, so the proportions hold at other sizes. At 64 the star
    // reaches 30.7 pixels from a centre that is 32 from the edge.
    img.Fill(Mask::FromSdf(size, size, sdf::Circle(c, s * 0.16f)).Blurred(s * 0.2f), Hex(0xfff7c0), 0.9f);
    img.Fill(sdf::Star(c, s * 0.48f, s * 0.08f, 4), paint::Radial(c, s * 0.48f, { { 0, Hex(0xffffff) }, { 1, Hex(0xfff0a0) } }));
    return img;
}

Image StarParticle()
{
    const int s = 44;
    Image img(s, s);
    Sdf star = sdf::Inflate(sdf::Star({ 22, 23 }, 19, 8.5f, 5), 1);
    img.Fill(star, paint::Vertical(4, 40, palette::kGoldLight, palette::kGoldDeep));
    Bevel(img, star, { 3, 0.4f, 0.4f, Hex(0xffffff), Hex(0x7a3f00) });
    return img;
}

Image Confetti(Color c, int shape)
{
    const int s = 32;
    Image img(s, s);
    // Shape 0 is a 24x12 strip, 1 a disc, and other values give a triangle.
    Sdf piece = shape == 0 ? sdf::RoundRect({ 16, 16 }, 12, 6, 2)
        : shape == 1       ? sdf::Circle({ 16, 16 }, 8)
                           : sdf::Inflate(sdf::RegularPolygon({ 16, 17 }, 10, 3), 1);
    img.Fill(piece, paint::Vertical(4, 28, Shade(c, 0.25f), Shade(c, -0.15f)));
    return img;
}

} // namespace

void MakeEffects(AssetCatalog& catalog, ArtContext&)
{
    const std::string dir = "Sprites/Effects/";
    catalog.AddSprite(dir + "hammer", Hammer(), "hammer that strikes the board before a continue; handle end at (120, 226)");
    catalog.AddSprite(dir + "burst", Burst(), "impact burst (hammer strike, board clear)");
    catalog.AddSprite(dir + "rays", Rays(), "light rays behind a celebration (new best, daily bonus)");
    catalog.AddSprite(dir + "beam_horizontal", Beam(true), "light sweeping a removed row");
    catalog.AddSprite(dir + "beam_vertical", Beam(false), "light sweeping a removed column");
    // Both ends are white and only the alpha changes, so the glow doesn't turn grey as it fades.
    catalog.AddSprite(dir + "glow", Radial(128, Hex(0xffffff, 0.9f), Hex(0xffffff, 0)), "soft white glow");
    catalog.AddSprite(dir + "ring", Ring(), "expanding shock ring");
    catalog.AddSprite(dir + "sparkle", Sparkle(64), "four-point sparkle");
    catalog.AddSprite(dir + "star", StarParticle(), "small gold star particle");
    const Color confetti[] = { Hex(0xff5e6c), Hex(0xffc83a), Hex(0x5fd35a), Hex(0x4cb8ff), Hex(0xb46cff), Hex(0xff8ad8) };
    // With i % 3, colours 0 and 3 become strips, 1 and 4 discs, 2 and 5 triangles.
    for (int i = 0; i < 6; ++i)
        catalog.AddSprite(dir + "confetti_" + std::to_string(i), Confetti(confetti[i], i % 3), "confetti piece");
}

} // namespace art
