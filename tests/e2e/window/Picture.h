#pragma once

#include "platform/base/Math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A screenshot read back for checking, addressed in design units through
// the same letterbox camera the game uses.
class Picture {
public:
    static std::optional<Picture> Load(const std::string& path);

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    struct Rgb {
        float r = 0, g = 0, b = 0;
        float DistanceTo(const Rgb& o) const;
    };
    // Mean colour of a rect given by centre and size in design units.
    Rgb Mean(Vector2 centre, Vector2 size) const;
    // Mean absolute difference (0..255) from another picture over a rect.
    float Difference(const Picture& other, Vector2 centre, Vector2 size) const;
    // Spread of the brightness over the whole picture (0..255).
    float BrightnessSpread() const;
    // The pixels of a rect that are clearly brighter than its background:
    // the ink of a glyph drawn light on dark.
    struct Mask {
        int width = 0;
        int height = 0;
        std::vector<bool> ink;
        bool At(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && ink[static_cast<std::size_t>(y * width + x)]; }
    };
    Mask InkMask(Vector2 centre, Vector2 size) const;

private:
    struct PixelRect {
        int x0, y0, x1, y1;
    };
    PixelRect ToPixels(Vector2 centre, Vector2 size) const;
    float Luma(int x, int y) const;
    const std::uint8_t* At(int x, int y) const { return &m_rgba[(static_cast<std::size_t>(y) * m_width + x) * 4]; }

    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_rgba;
};

// Share of the pixels set in one mask or the other that are not set in both
// (0: the same shape, 1: nothing in common), at the best of a few pixel
// shifts: the same glyph drawn in two cells lands on whole pixels a little
// differently.
float MaskDistance(const Picture::Mask& a, const Picture::Mask& b);
float InkShare(const Picture::Mask& mask);
