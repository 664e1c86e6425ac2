#pragma once

#include <functional>
#include <vector>

namespace art {

struct Vec2 {
    float x = 0, y = 0;
};

// A shape as a signed distance in pixels: negative inside, positive outside.
// Pixel (i, j) is sampled at its centre (i + 0.5, j + 0.5), y pointing down.
using Sdf = std::function<float(float x, float y)>;

namespace sdf {

Sdf Circle(Vec2 centre, float radius);
Sdf Ellipse(Vec2 centre, float rx, float ry);
// A rectangle of half size (hw, hh) with corners rounded by `radius`.
Sdf RoundRect(Vec2 centre, float hw, float hh, float radius);
// A closed polygon; the points may wind either way.
Sdf Polygon(std::vector<Vec2> points);
// A stroke of the given half width from a to b with round caps.
Sdf Capsule(Vec2 a, Vec2 b, float halfWidth);
// A regular star with `points` tips; angle 0 puts a tip straight up.
Sdf Star(Vec2 centre, float outer, float inner, int points, float angleDegrees = 0);
// A regular polygon with `sides` corners; angle 0 puts a corner straight up.
Sdf RegularPolygon(Vec2 centre, float radius, int sides, float angleDegrees = 0);
// An arc of a ring: the ring of radius r and half width hw between two angles
// in degrees measured clockwise from straight up, with round ends.
Sdf Arc(Vec2 centre, float radius, float halfWidth, float fromDegrees, float toDegrees);
Sdf Heart(Vec2 centre, float size);

Sdf Union(Sdf a, Sdf b);
Sdf Union(std::vector<Sdf> shapes);
Sdf Intersect(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf cut);
Sdf SmoothUnion(Sdf a, Sdf b, float k);
// Grows (amount > 0) or shrinks the shape.
Sdf Inflate(Sdf s, float amount);
// The band of the outline at distance 0 with the given half width.
Sdf Outline(Sdf s, float halfWidth);
Sdf Translate(Sdf s, Vec2 offset);
// Rotates the shape about a pivot, clockwise on screen.
Sdf Rotate(Sdf s, Vec2 pivot, float degrees);
// Scales the shape about a pivot (distances scale with the smaller factor).
Sdf Scale(Sdf s, Vec2 pivot, float sx, float sy);

} // namespace sdf
} // namespace art
