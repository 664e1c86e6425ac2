/*
 * Turns gradient descriptions into functions that give a colour for a pixel position. Each
 * gradient maps the position to a fraction from 0 to 1 and lets Evaluate blend the stops; the
 * returned closures own copies of their inputs, so they can outlive the caller's arguments.
 */
#include "Paint.h"

#include <cmath>
#include <numbers>

namespace art::paint {

// Stops must be in ascending order. With stops at 0, 0.5 and 1, t = 0.75 blends the last two
// equally.
Color Evaluate(const std::vector<ColorStop>& stops, float t)
{
    if (stops.empty()) return {};
    if (t <= stops.front().at) return stops.front().color;
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].at) {
            float span = stops[i].at - stops[i - 1].at;
            float u = span > 0 ? (t - stops[i - 1].at) / span : 1.0f;
            return Mix(stops[i - 1].color, stops[i].color, u);
        }
    }
    return stops.back().color;
}

Paint Solid(Color c)
{
    return [c](float, float) { return c; };
}

Paint Linear(Vec2 from, Vec2 to, std::vector<ColorStop> stops)
{
    float dx = to.x - from.x, dy = to.y - from.y;
    float len2 = dx * dx + dy * dy;
    return [=, stops = std::move(stops)](float x, float y) {
        // Coinciding end points give the first colour everywhere instead of dividing by zero.
        float t = len2 > 0 ? ((x - from.x) * dx + (y - from.y) * dy) / len2 : 0.0f;
        return Evaluate(stops, Clamp01(t));
    };
}

Paint Vertical(float top, float bottom, Color topColor, Color bottomColor)
{
    return Linear({ 0, top }, { 0, bottom }, { { 0, topColor }, { 1, bottomColor } });
}

Paint Radial(Vec2 c, float radius, std::vector<ColorStop> stops)
{
    return [=, stops = std::move(stops)](float x, float y) {
        float d = std::sqrt((x - c.x) * (x - c.x) + (y - c.y) * (y - c.y)) / radius;
        return Evaluate(stops, Clamp01(d));
    };
}

Paint Conic(Vec2 c, std::vector<ColorStop> stops, float offset)
{
    return [=, stops = std::move(stops)](float x, float y) {
        float a = std::atan2(x - c.x, -(y - c.y)) * 180.0f / std::numbers::pi_v<float> - offset;
        a = std::fmod(a, 360.0f);
        // fmod keeps the sign, so negative angles are wrapped: -90 becomes 270, or t = 0.75.
        if (a < 0) a += 360.0f;
        return Evaluate(stops, a / 360.0f);
    };
}

} // namespace art::paint
