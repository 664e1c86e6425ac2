#pragma once

#include "Sdf.h"

#include <vector>

namespace art {

// A coverage map: one value in [0, 1] per pixel. Shapes, glyphs, shadows and
// glows are all built as masks and then filled with a paint.
class Mask {
public:
    Mask() = default;
    Mask(int width, int height, float value = 0.0f);

    // Anti-aliased coverage of a shape: one pixel of ramp across the edge.
    static Mask FromSdf(int width, int height, const Sdf& shape);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    float At(int x, int y) const { return m_values[static_cast<size_t>(y) * m_width + x]; }
    float& At(int x, int y) { return m_values[static_cast<size_t>(y) * m_width + x]; }
    // Zero outside the mask.
    float Sample(int x, int y) const;
    // Bilinear sample at a point in pixel coordinates (pixel centres at +0.5).
    float SampleLinear(float x, float y) const;

    Mask& Multiply(const Mask& other);
    Mask& Multiply(float factor);
    Mask& Max(const Mask& other);
    // Removes the other mask's coverage from this one.
    Mask& Cut(const Mask& other);
    Mask& Invert();

    // A copy moved by whole or fractional pixels, same size.
    Mask Shifted(float dx, float dy) const;
    // An approximately Gaussian blur (three box passes) of the given radius.
    Mask Blurred(float radius) const;
    // This mask placed into a larger (or smaller) one at (x, y).
    Mask Placed(int width, int height, float x, float y) const;
    // Slants the mask horizontally about its vertical centre: positive
    // `amount` leans the top to the right (amount = dx per pixel of height).
    Mask Sheared(float amount) const;
    // Turned clockwise about its centre; the result grows to hold every corner.
    Mask Rotated(float degrees) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<float> m_values;
};

} // namespace art
