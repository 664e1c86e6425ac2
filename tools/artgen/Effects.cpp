/*
 * Provides the shading and text drawing that the art functions share. Shape effects work from
 * signed distances, negative inside, or from coverage masks, and change the given image in place,
 * so shadows go before the shape's fill and bevels after it. Text passes through two stages:
 * MakeText renders aligned masks cropped to their ink, and DrawTextMasks colours them in layers.
 * The size-fitting functions call MakeText repeatedly and measure the outermost mask.
 */
#include "Effects.h"

#include <algorithm>
#include <cmath>

namespace art {

void Bevel(Image& image, const Sdf& shape, const BevelStyle& style)
{
    float lx = kLightDirection.x, ly = kLightDirection.y;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float d = shape(px, py);
            float cover = Clamp01(0.5f - d);
            // Skips pixels outside the shape and those deeper than the band, which saves the four
            // extra distance calls below.
            if (cover <= 0.0f || -d > style.width + 1.0f) continue;
            // Distance grows outwards, so this difference points out of the shape. Where it
            // vanishes, as on a centre line, there is no direction to light and the pixel is left
            // alone.
            float gx = shape(px + 0.5f, py) - shape(px - 0.5f, py);
            float gy = shape(px, py + 0.5f) - shape(px, py - 0.5f);
            float len = std::sqrt(gx * gx + gy * gy);
            if (len < 1e-5f) continue;
            // The outward normal facing the light is lit.
            float lit = (gx * lx + gy * ly) / len;
            // The width must be above zero. For width 8, strength 0.45 and softness 0.7, a pixel 4
            // deep has flat 1 and cushion 0.35, so band is 0.55. On a top edge, where lit is 0.8,
            // the amount is about 0.2.
            float depth = Clamp01(-d / style.width);
            float flat = 1.0f - Smoothstep(style.width - 1.0f, style.width, -d);
            float cushion = std::pow(1.0f - depth, 1.5f);
            float band = flat + (cushion - flat) * style.softness;
            float amount = std::fabs(lit) * band * style.strength * cover;
            if (amount <= 0.0f) continue;
            Color target = lit > 0 ? style.light : style.dark;
            float a = Clamp01(amount * target.a);
            float* p = image.Pixel(x, y);
            // Tints what is there without changing its coverage.
            for (int c = 0; c < 3; ++c) {
                float t = c == 0 ? target.r : c == 1 ? target.g : target.b;
                // Colours are premultiplied, so the tint is scaled by the pixel's alpha. Empty
                // pixels stay empty, which is why the shape has to be filled before it is
                // bevelled.
                p[c] = p[c] * (1 - a) + t * p[3] * a;
            }
        }
    }
}

void DropShadow(Image& image, const Mask& shape, float dx, float dy, float blur, Color color)
{
    Mask m = shape.Shifted(dx, dy).Blurred(blur);
    // This paints over what is already there, so call it before drawing the shape itself.
    image.Fill(m, color);
}

void InnerShadow(Image& image, const Sdf& shape, float width, Color color)
{
    Mask inside = Mask::FromSdf(image.Width(), image.Height(), shape);
    Mask outside = inside;
    outside.Invert();
    // Moving the outside away from the light pushes it into the shape from the top left: a width
    // of 10 shifts it by (3, 4). The multiplication then removes what lies beyond the shape.
    Mask shadow = outside.Shifted(-kLightDirection.x * width * 0.5f, -kLightDirection.y * width * 0.5f).Blurred(width);
    shadow.Multiply(inside);
    image.Fill(shadow, color);
}

namespace {

Mask Trimmed(const Mask& m, const InkBox& box, int pad)
{
    // Source pixel (box.left, box.top) lands on (pad, pad), so masks cropped with the same box
    // stay aligned.
    Mask out(box.Width() + 2 * pad, box.Height() + 2 * pad);
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) out.At(x, y) = m.Sample(x + box.left - pad, y + box.top - pad);
    return out;
}

} // namespace

TextMasks MakeText(Font& font, const std::string& utf8, int pixelSize, const TextStyle& style, int pad)
{
    // Strokes are rendered by the font engine, so they follow the glyph
    // outlines exactly; each rendering is padded so that all three line up.
    int grow = style.outline + style.outer;
    Mask fill = font.Render(utf8, pixelSize, 0, grow + 4);
    // Stroke width plus padding is grow + 4 in each rendering. With strokes of 6 and 4 the pairs
    // are 0 + 14, 6 + 8 and 10 + 4.
    Mask stroke = style.outline > 0 ? font.Render(utf8, pixelSize, style.outline, grow - style.outline + 4) : fill;
    Mask outer;
    if (style.outer > 0) outer = font.Render(utf8, pixelSize, grow, 4);
    if (style.slant != 0.0f) {
        fill = fill.Sheared(style.slant);
        stroke = stroke.Sheared(style.slant);
        if (style.outer > 0) outer = outer.Sheared(style.slant);
    }
    // The outermost mask sets the crop for all of them; separate boxes would shift the fill
    // against its strokes.
    InkBox box = FindInk(style.outer > 0 ? outer : stroke);
    TextMasks t { Trimmed(fill, box, pad), Trimmed(stroke, box, pad), {} };
    if (style.outer > 0) t.outer = Trimmed(outer, box, pad);
    return t;
}

void DrawTextMasks(Image& image, const TextMasks& text, float x, float y, const TextStyle& style)
{
    // The text is drawn into a small picture of its own (with room for the
    // shadow) and then laid onto the target, so labels on a large page stay cheap.
    int margin = static_cast<int>(std::ceil(style.shadowBlur + std::fabs(style.shadowDy))) + 2;
    int w = text.stroke.Width() + 2 * margin, h = text.stroke.Height() + 2 * margin;
    const Mask& silhouetteSrc = text.Silhouette();
    // The whole pixels go to the final Draw and the fraction to Placed, which keeps subpixel
    // positions. Floor also suits negative values: -0.5 splits into -1 and 0.5.
    float fx = std::floor(x), fy = std::floor(y);
    float sx = x - fx + margin, sy = y - fy + margin;
    Image local(w, h);
    Mask fill = text.fill.Placed(w, h, sx, sy);
    Mask stroke = text.stroke.Placed(w, h, sx, sy);
    Mask silhouette = silhouetteSrc.Placed(w, h, sx, sy);
    if (style.shadowColor.a > 0 && (style.shadowDy != 0 || style.shadowBlur > 0))
        DropShadow(local, silhouette, 0, style.shadowDy, style.shadowBlur, style.shadowColor);
    // The layers are full shapes, not rings, so each must be painted before the smaller one that
    // covers its middle.
    if (style.outer > 0) local.Fill(silhouette, style.outerColor);
    if (style.outline > 0) local.Fill(stroke, style.outlineColor);
    // The fill paint is positioned relative to the text box, so gradients
    // run from the top of the letters to their bottom wherever they are drawn.
    Paint fillPaint = [&](float px, float py) { return style.fill(px - sx, py - sy); };
    local.Fill(fill, fillPaint);
    if (style.gloss > 0) {
        InkBox ink = FindInk(text.fill);
        // The sheen ends at 48% of the height of the letters without their strokes, fading over 3
        // pixels.
        float mid = sy + ink.top + ink.Height() * 0.48f;
        Mask sheen = fill;
        for (int py = 0; py < h; ++py) {
            float k = 1.0f - Smoothstep(mid - 1.5f, mid + 1.5f, py + 0.5f);
            for (int px = 0; px < w; ++px) sheen.At(px, py) *= k;
        }
        local.Fill(sheen, Color { 1, 1, 1, 1 }, style.gloss);
    }
    image.Draw(local, static_cast<int>(fx) - margin, static_cast<int>(fy) - margin);
}

int FitFontSize(Font& font, const std::string& utf8, const TextStyle& style, float inkHeight)
{
    int lo = 6, hi = std::max(7, static_cast<int>(inkHeight * 2));
    while (lo < hi) {
        // Rounding up guarantees progress: with lo 6 and hi 7, rounding down would try 6 for ever.
        // The search relies on height growing with size, and returns 6 even if that is still too
        // tall.
        int mid = (lo + hi + 1) / 2;
        if (MakeText(font, utf8, mid, style, 0).Silhouette().Height() <= inkHeight) lo = mid;
        else hi = mid - 1;
    }
    return lo;
}

void DrawText(Image& image, Font& font, const std::string& utf8, Vec2 centre, int pixelSize, const TextStyle& style,
    float maxWidth, float maxHeight)
{
    int size = pixelSize;
    TextMasks text = MakeText(font, utf8, size, style, 0);
    for (int attempt = 0; attempt < 12; ++attempt) {
        float w = static_cast<float>(text.Silhouette().Width()), hgt = static_cast<float>(text.Silhouette().Height());
        if (w <= maxWidth && hgt <= maxHeight) break;
        float k = std::min(maxWidth / w, maxHeight / hgt);
        // A text 300 wide at size 40 with a limit of 200 goes to 26. When rounding or the floor of
        // 6 gives no smaller size, the next line takes one off, so each attempt shrinks the text.
        // After twelve attempts it is drawn at the size reached.
        int next = std::max(6, static_cast<int>(std::floor(size * k)));
        if (next >= size) next = size - 1;
        size = next;
        text = MakeText(font, utf8, size, style, 0);
    }
    float x = std::round(centre.x - text.Silhouette().Width() * 0.5f);
    float y = std::round(centre.y - text.Silhouette().Height() * 0.5f);
    DrawTextMasks(image, text, x, y, style);
}

} // namespace art
