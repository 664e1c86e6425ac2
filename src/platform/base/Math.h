/*
 * Small value types for positions, scales, colours and rectangles, with the interpolation and
 * rounding that go with them. They are plain floats passed by value, and the operators return new
 * values instead of changing their operands. The Lerp functions clamp their factor to 0..1, so an
 * overshooting t stops at an end point.
 */
#pragma once

#include <algorithm>
#include <cmath>

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_)
        : x(x_)
        , y(y_)
    {
    }
    constexpr Vector2 operator+(Vector2 o) const { return { x + o.x, y + o.y }; }
    constexpr Vector2 operator-(Vector2 o) const { return { x - o.x, y - o.y }; }
    constexpr Vector2 operator*(float s) const { return { x * s, y * s }; }
    // Exact comparison of each float; results of arithmetic that should be equal may differ in the
    // last bit.
    constexpr bool operator==(const Vector2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f)
        : x(x_)
        , y(y_)
        , z(z_)
    {
    }
    // Not explicit, so a Vector2 can be passed wherever a Vector3 is expected; z becomes 0.
    constexpr Vector3(Vector2 v)
        : x(v.x)
        , y(v.y)
    {
    }
    static constexpr Vector3 One() { return { 1.0f, 1.0f, 1.0f }; }
    constexpr Vector3 operator+(Vector3 o) const { return { x + o.x, y + o.y, z + o.z }; }
    constexpr Vector3 operator-(Vector3 o) const { return { x - o.x, y - o.y, z - o.z }; }
    constexpr Vector3 operator*(float s) const { return { x * s, y * s, z * s }; }
    // Component-wise product, as scales combine.
    constexpr Vector3 Scaled(Vector3 o) const { return { x * o.x, y * o.y, z * o.z }; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector2 XY() const { return { x, y }; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }

    static Vector3 Lerp(Vector3 a, Vector3 b, float t)
    {
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
};

// A colour with straight alpha and parts nominally in 0..1; one left at its defaults is opaque
// white.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color White() { return { 1, 1, 1, 1 }; }
    static constexpr Color Black() { return { 0, 0, 0, 1 }; }
    static constexpr Color Clear() { return { 0, 0, 0, 0 }; }
    // From 0xRRGGBB and an alpha.
    static constexpr Color Hex(unsigned rgb, float alpha = 1.0f)
    {
        // Bits above the low 24 are masked off. 0xFF8000 gives r = 255/255 = 1, g = 128/255, about
        // 0.502, and b = 0.
        return { ((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha };
    }
    constexpr Color WithAlpha(float alpha) const { return { r, g, b, alpha }; }
    constexpr bool operator==(const Color&) const = default;

    // Blends alpha like the other parts: White to Clear at 0.5 is half-transparent grey, so a pure
    // fade needs WithAlpha.
    static Color Lerp(Color a, Color b, float t)
    {
        t = std::clamp(t, 0.0f, 1.0f);
        return { a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t };
    }
};

// An axis-aligned rectangle in world units, by centre and size.
struct Rect {
    Vector2 center;
    Vector2 size;

    // Edges count as inside: centre (0, 0) with size (2, 4) covers x from -1 to 1 and y from -2 to
    // 2, and (1, 2) is in. Two rectangles that touch both contain their shared edge.
    constexpr bool Contains(Vector2 p) const
    {
        return p.x >= center.x - size.x * 0.5f && p.x <= center.x + size.x * 0.5f
            && p.y >= center.y - size.y * 0.5f && p.y <= center.y + size.y * 0.5f;
    }
};

namespace Mathf {
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Lerp(10, 20, 0.25) is 12.5, and a t of 1.5 is cut to 1 and gives 20.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Rounds to the nearest integer with an exact half going to the even one.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
} // namespace Mathf
