/*
 * Builds shapes as closures that return a signed distance for a sample point. Primitives capture
 * their geometry by value, and the combining functions capture whole shapes and adjust either the
 * sample point or the distance they return. A finished Sdf therefore owns all it needs and can
 * outlive the arguments it was made from. Angles come in as degrees and are turned into radians
 * while the shape is built.
 */
#include "Sdf.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art::sdf {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

} // namespace

Sdf Circle(Vec2 c, float r)
{
    return [=](float x, float y) { return Length(x - c.x, y - c.y) - r; };
}

Sdf Ellipse(Vec2 c, float rx, float ry)
{
    // A first-order approximation that is exact on the axes and close enough
    // everywhere else for one-pixel anti-aliasing.
    return [=](float x, float y) {
        float px = (x - c.x) / rx, py = (y - c.y) / ry;
        float k0 = Length(px, py);
        float k1 = Length(px / rx, py / ry);
        // At the centre k1 is 0 and the division below would fail, so the depth there is given
        // directly as the smaller radius.
        if (k1 < 1e-6f) return -std::min(rx, ry);
        // With radii 10 and 5, a point 20 px to the right has k0 = 2 and k1 = 0.2, giving 2 * 1 /
        // 0.2 = 10, the true distance.
        return k0 * (k0 - 1.0f) / k1;
    };
}

Sdf RoundRect(Vec2 c, float hw, float hh, float radius)
{
    // A radius beyond the smaller half size is capped, so passing the half height gives a pill.
    radius = std::min({ radius, hw, hh });
    return [=](float x, float y) {
        float qx = std::fabs(x - c.x) - hw + radius;
        float qy = std::fabs(y - c.y) - hh + radius;
        float outside = Length(std::max(qx, 0.0f), std::max(qy, 0.0f));
        // The first term measures points beyond the inner corner box, the second points within it.
        // For hw 10, hh 5, radius 2, a point 13 px to the right has qx = 5 and qy = -3, so the
        // result is 5 - 2 = 3.
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

// Keeps the smallest squared distance to an edge and takes one square root at the end. The list
// needs at least two points, and neighbours must differ because the edge length is a divisor.
Sdf Polygon(std::vector<Vec2> v)
{
    return [v = std::move(v)](float x, float y) {
        size_t n = v.size();
        float d = (x - v[0].x) * (x - v[0].x) + (y - v[0].y) * (y - v[0].y);
        float s = 1.0f;
        // Starting j at the last point makes the first pass handle the closing edge.
        for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
            float wx = x - v[i].x, wy = y - v[i].y;
            float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
            float bx = wx - ex * t, by = wy - ey * t;
            d = std::min(d, bx * bx + by * by);
            bool c1 = y >= v[i].y, c2 = y < v[j].y, c3 = ex * wy > ey * wx;
            // Even-odd test: the sign flips for each edge that crosses the sample's row on one
            // side. The row test includes one end of an edge and leaves out the other, so a corner
            // shared by two edges is not counted twice.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

Sdf Capsule(Vec2 a, Vec2 b, float hw)
{
    return [=](float x, float y) {
        float px = x - a.x, py = y - a.y, bx = b.x - a.x, by = b.y - a.y;
        float len2 = bx * bx + by * by;
        // When a and b coincide, t stays 0 and the shape becomes a circle around a.
        float t = len2 > 0 ? std::clamp((px * bx + py * by) / len2, 0.0f, 1.0f) : 0.0f;
        return Length(px - bx * t, py - by * t) - hw;
    };
}

Sdf Star(Vec2 c, float outer, float inner, int points, float angle)
{
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        float r = (i % 2 == 0) ? outer : inner;
        // Tips and notches alternate every 180 / points degrees, 36 for five tips. Sine for x and
        // minus cosine for y run clockwise from straight up.
        float a = (angle + 180.0f * i / points) * kDegToRad;
        v.push_back({ c.x + r * std::sin(a), c.y - r * std::cos(a) });
    }
    return Polygon(std::move(v));
}

Sdf RegularPolygon(Vec2 c, float radius, int sides, float angle)
{
    std::vector<Vec2> v;
    for (int i = 0; i < sides; ++i) {
        float a = (angle + 360.0f * i / sides) * kDegToRad;
        v.push_back({ c.x + radius * std::sin(a), c.y - radius * std::cos(a) });
    }
    return Polygon(std::move(v));
}

Sdf Arc(Vec2 c, float radius, float hw, float from, float to)
{
    float a0 = from * kDegToRad, a1 = to * kDegToRad;
    Vec2 e0 { c.x + radius * std::sin(a0), c.y - radius * std::cos(a0) };
    Vec2 e1 { c.x + radius * std::sin(a1), c.y - radius * std::cos(a1) };
    return [=](float x, float y) {
        float dx = x - c.x, dy = y - c.y;
        float a = std::atan2(dx, -dy); // clockwise from up, in (-pi, pi]
        float span = a1 - a0;
        // Wraps the angle past the start into one turn. An arc across the top is written with
        // rising angles, such as 330 to 390: a sample at 10 degrees gives -320, then 40, which is
        // inside the span of 60.
        float rel = std::fmod(a - a0, 2 * std::numbers::pi_v<float>);
        if (rel < 0) rel += 2 * std::numbers::pi_v<float>;
        if (rel <= span) return std::fabs(Length(dx, dy) - radius) - hw;
        return std::min(Length(x - e0.x, y - e0.y), Length(x - e1.x, y - e1.y)) - hw;
    };
}

Sdf Heart(Vec2 c, float size)
{
    // Two circles and a rotated square joined smoothly: the shape reads as a
    // heart at every size used here.
    float r = size * 0.3f;
    Sdf left = Circle({ c.x - size * 0.24f, c.y - size * 0.12f }, r);
    Sdf right = Circle({ c.x + size * 0.24f, c.y - size * 0.12f }, r);
    // A triangle pointing down; its wide top edge lies inside the height of the two circles.
    Sdf tip = Polygon({ { c.x - size * 0.5f, c.y - size * 0.02f }, { c.x + size * 0.5f, c.y - size * 0.02f },
        { c.x, c.y + size * 0.5f } });
    return SmoothUnion(Union(left, right), tip, size * 0.06f);
}

Sdf Union(Sdf a, Sdf b)
{
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Sdf Union(std::vector<Sdf> shapes)
{
    return [shapes = std::move(shapes)](float x, float y) {
        // An empty list leaves this value, so the sample counts as far outside.
        float d = 1e9f;
        for (const Sdf& s : shapes) d = std::min(d, s(x, y));
        return d;
    };
}

Sdf Intersect(Sdf a, Sdf b)
{
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Sdf Subtract(Sdf a, Sdf cut)
{
    return [=](float x, float y) { return std::max(a(x, y), -cut(x, y)); };
}

// Blends the two distances where they differ by less than k and equals the plain minimum
// elsewhere. The bulge is largest where both are equal, k / 4, so k = 6 adds 1.5 px. k must not be
// zero.
Sdf SmoothUnion(Sdf a, Sdf b, float k)
{
    return [=](float x, float y) {
        float da = a(x, y), db = b(x, y);
        float h = std::clamp(0.5f + 0.5f * (db - da) / k, 0.0f, 1.0f);
        return db + (da - db) * h - k * h * (1.0f - h);
    };
}

Sdf Inflate(Sdf s, float amount)
{
    return [=](float x, float y) { return s(x, y) - amount; };
}

Sdf Outline(Sdf s, float hw)
{
    return [=](float x, float y) { return std::fabs(s(x, y)) - hw; };
}

Sdf Translate(Sdf s, Vec2 o)
{
    return [=](float x, float y) { return s(x - o.x, y - o.y); };
}

Sdf Rotate(Sdf s, Vec2 p, float degrees)
{
    // The sample is turned backwards to look up the unrotated shape, hence the minus sign.
    float a = -degrees * kDegToRad;
    float cs = std::cos(a), sn = std::sin(a);
    return [=](float x, float y) {
        float dx = x - p.x, dy = y - p.y;
        return s(p.x + dx * cs - dy * sn, p.y + dx * sn + dy * cs);
    };
}

Sdf Scale(Sdf s, Vec2 p, float sx, float sy)
{
    // The smaller factor keeps distances from being overstated. A circle of radius 10 scaled by 2
    // and 1 reports 5 for a point 30 px to the right, where the true gap is 10. Neither factor may
    // be zero.
    float k = std::min(std::fabs(sx), std::fabs(sy));
    return [=](float x, float y) { return s(p.x + (x - p.x) / sx, p.y + (y - p.y) / sy) * k; };
}

} // namespace art::sdf
