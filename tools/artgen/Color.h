#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace art {

// A colour with straight (not premultiplied) alpha, every channel in [0, 1].
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

inline float Smoothstep(float edge0, float edge1, float x)
{
    float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// 0xRRGGBB as written in design notes.
inline Color Hex(uint32_t rgb, float alpha = 1.0f)
{
    return { ((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha };
}

inline Color Mix(Color x, Color y, float t)
{
    return { x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t };
}

inline Color WithAlpha(Color c, float alpha) { return { c.r, c.g, c.b, alpha }; }

// Moves a colour towards white (amount > 0) or black (amount < 0) keeping its alpha.
inline Color Shade(Color c, float amount)
{
    Color target = amount >= 0 ? Color { 1, 1, 1, c.a } : Color { 0, 0, 0, c.a };
    return Mix(c, target, std::fabs(amount));
}

// Hue in degrees, saturation and value in [0, 1].
inline Color Hsv(float hue, float sat, float val, float alpha = 1.0f)
{
    hue = std::fmod(hue, 360.0f);
    if (hue < 0) hue += 360.0f;
    float c = val * sat;
    float x = c * (1 - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1));
    float m = val - c;
    float r = 0, g = 0, b = 0;
    if (hue < 60) { r = c; g = x; }
    else if (hue < 120) { r = x; g = c; }
    else if (hue < 180) { g = c; b = x; }
    else if (hue < 240) { g = x; b = c; }
    else if (hue < 300) { r = x; b = c; }
    else { r = c; b = x; }
    return { r + m, g + m, b + m, alpha };
}

inline float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// Relative luminance of an sRGB colour (linear light), as used for contrast ratios.
inline float RelativeLuminance(Color c)
{
    auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

} // namespace art
