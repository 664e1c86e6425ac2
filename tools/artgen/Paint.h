#pragma once

#include "Color.h"
#include "Sdf.h"

#include <functional>
#include <vector>

namespace art {

// What fills a mask: a colour per pixel position.
using Paint = std::function<Color(float x, float y)>;

struct ColorStop {
    float at = 0; // position along the gradient, 0 ... 1
    Color color;
};

namespace paint {

Paint Solid(Color c);
// Colours along the line from `from` to `to`, clamped at both ends.
Paint Linear(Vec2 from, Vec2 to, std::vector<ColorStop> stops);
// Shorthand: top-to-bottom two-colour gradient over [top, bottom].
Paint Vertical(float top, float bottom, Color topColor, Color bottomColor);
// Colours by distance from `centre`, 0 at the centre and 1 at `radius`.
Paint Radial(Vec2 centre, float radius, std::vector<ColorStop> stops);
// Colour by angle around `centre` (0 = up, clockwise), for rainbow rims.
Paint Conic(Vec2 centre, std::vector<ColorStop> stops, float offsetDegrees = 0);

Color Evaluate(const std::vector<ColorStop>& stops, float t);

} // namespace paint
} // namespace art
