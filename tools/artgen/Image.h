#pragma once

#include "Color.h"
#include "Mask.h"
#include "Paint.h"

#include <cstdint>
#include <vector>

namespace art {

// An RGBA picture kept with premultiplied alpha in floating point, so that
// layers composite exactly; it is turned into straight-alpha 8-bit pixels
// only when written out.
class Image {
public:
    Image() = default;
    Image(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Premultiplied channels of one pixel.
    const float* Pixel(int x, int y) const { return &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4]; }
    float* Pixel(int x, int y) { return &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4]; }
    // The straight-alpha colour of one pixel.
    Color At(int x, int y) const;

    // Paints `paint` through `mask` over what is there (source over).
    Image& Fill(const Mask& mask, const Paint& paint, float opacity = 1.0f);
    Image& Fill(const Sdf& shape, const Paint& paint, float opacity = 1.0f);
    Image& Fill(const Mask& mask, Color color, float opacity = 1.0f);
    Image& Fill(const Sdf& shape, Color color, float opacity = 1.0f);
    // Draws another picture with its top-left corner at (x, y).
    Image& Draw(const Image& src, int x, int y, float opacity = 1.0f);
    // Keeps only what lies inside the mask (multiplies alpha).
    Image& Clip(const Mask& mask);

    // The coverage of this picture as a mask.
    Mask Alpha() const;
    // A copy resampled to the given size with an area filter (for shrinking)
    // or bilinear filtering (for growing).
    Image Resized(int width, int height) const;
    Image Cropped(int x, int y, int width, int height) const;

    // Straight-alpha RGBA bytes, rows top to bottom. Fully transparent
    // pixels take the colour of their nearest visible neighbours, so that a
    // renderer filtering straight-alpha textures shows no dark fringes.
    std::vector<uint8_t> ToRgba8() const;
    static Image FromRgba8(int width, int height, const std::vector<uint8_t>& rgba);

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<float> m_pixels;
};

} // namespace art
