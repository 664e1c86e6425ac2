/*
 * Loads a screenshot into one block of RGBA bytes and measures parts of it. The measurements over
 * a rect first turn design units into pixels with ToPixels, then walk the rows and columns. Glyph
 * checks go a step further: InkMask reduces a cell to set and unset pixels, which InkShare and
 * MaskDistance then judge without regard to colour.
 */
#include "Picture.h"

#include "platform/sdl/SdlCamera.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

std::optional<Picture> Picture::Load(const std::string& path)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        return std::nullopt;
    // RGBA32 means the bytes lie as R, G, B, A on any machine, which the channel indexes 0 to 2
    // rely on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba)
        return std::nullopt;
    Picture p;
    p.m_width = rgba->w;
    p.m_height = rgba->h;
    p.m_rgba.resize(static_cast<std::size_t>(p.m_width) * p.m_height * 4);
    // Copied row by row, since a surface's pitch may be larger than its width times 4.
    for (int y = 0; y < p.m_height; ++y)
        std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, p.m_width * 4,
            p.m_rgba.begin() + static_cast<std::ptrdiff_t>(y) * p.m_width * 4);
    SDL_FreeSurface(rgba);
    return p;
}

// Design y grows upwards, so the top edge is centre plus half the height. The right and bottom
// ends are exclusive, and clamping makes a rect wholly outside the picture empty.
Picture::PixelRect Picture::ToPixels(Vector2 centre, Vector2 size) const
{
    SdlCamera camera;
    camera.SetOutputSize(m_width, m_height);
    const Vector2 topLeft = camera.WorldToScreen({ centre.x - size.x * 0.5f, centre.y + size.y * 0.5f });
    const Vector2 bottomRight = camera.WorldToScreen({ centre.x + size.x * 0.5f, centre.y - size.y * 0.5f });
    return { std::clamp(static_cast<int>(std::lround(topLeft.x)), 0, m_width),
        std::clamp(static_cast<int>(std::lround(topLeft.y)), 0, m_height),
        std::clamp(static_cast<int>(std::lround(bottomRight.x)), 0, m_width),
        std::clamp(static_cast<int>(std::lround(bottomRight.y)), 0, m_height) };
}

float Picture::Luma(int x, int y) const
{
    const std::uint8_t* p = At(x, y);
    return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
}

float Picture::Rgb::DistanceTo(const Rgb& o) const
{
    return std::sqrt((r - o.r) * (r - o.r) + (g - o.g) * (g - o.g) + (b - o.b) * (b - o.b));
}

// An empty rect gives black.
Picture::Rgb Picture::Mean(Vector2 centre, Vector2 size) const
{
    const PixelRect r = ToPixels(centre, size);
    Rgb sum;
    int n = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x, ++n) {
            sum.r += At(x, y)[0];
            sum.g += At(x, y)[1];
            sum.b += At(x, y)[2];
        }
    if (n > 0) {
        sum.r /= static_cast<float>(n);
        sum.g /= static_cast<float>(n);
        sum.b /= static_cast<float>(n);
    }
    return sum;
}

float Picture::Difference(const Picture& other, Vector2 centre, Vector2 size) const
{
    // Pictures of different sizes count as wholly different, which also keeps At inside the other
    // picture's bytes.
    if (other.m_width != m_width || other.m_height != m_height)
        return 255.0f;
    const PixelRect r = ToPixels(centre, size);
    double sum = 0;
    int n = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x, ++n)
            for (int c = 0; c < 3; ++c)
                sum += std::abs(static_cast<int>(At(x, y)[c]) - static_cast<int>(other.At(x, y)[c]));
    return n > 0 ? static_cast<float>(sum / (3.0 * n)) : 0.0f;
}

float Picture::BrightnessSpread() const
{
    double sum = 0, squares = 0;
    const double n = static_cast<double>(m_width) * m_height;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            const double l = Luma(x, y);
            sum += l;
            squares += l * l;
        }
    const double mean = sum / n;
    // The standard deviation: half black and half white gives 127.5. Rounding can push the
    // variance of a flat picture just below zero, and its root would then be NaN.
    return static_cast<float>(std::sqrt(std::max(0.0, squares / n - mean * mean)));
}

Picture::Mask Picture::InkMask(Vector2 centre, Vector2 size) const
{
    const PixelRect r = ToPixels(centre, size);
    Mask mask;
    mask.width = r.x1 - r.x0;
    mask.height = r.y1 - r.y0;
    std::vector<float> lumas;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
            lumas.push_back(Luma(x, y));
    mask.ink.assign(lumas.size(), false);
    if (lumas.empty())
        return mask;
    // nth_element reorders its input, so it works on a copy; lumas must stay in pixel order for
    // the mask. The median is the background as long as ink covers less than half the cell.
    std::vector<float> sorted = lumas;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    const float background = sorted[sorted.size() / 2];
    const float brightest = *std::max_element(lumas.begin(), lumas.end());
    if (brightest - background < 40.0f)
        return mask; // nothing drawn
    // Halfway up: background 20 and brightest 220 set the pixels above 120.
    const float threshold = background + 0.5f * (brightest - background);
    for (std::size_t i = 0; i < lumas.size(); ++i)
        mask.ink[i] = lumas[i] > threshold;
    return mask;
}

// Tries 25 shifts and keeps the lowest share. With 10 pixels set in each mask and 8 shared, 4 of
// 12 differ, about 0.33. Two empty masks stay at 1, as no shift finds a set pixel.
float MaskDistance(const Picture::Mask& a, const Picture::Mask& b)
{
    constexpr int kShift = 2;
    float best = 1.0f;
    for (int dy = -kShift; dy <= kShift; ++dy) {
        for (int dx = -kShift; dx <= kShift; ++dx) {
            int either = 0, differ = 0;
            for (int y = 0; y < a.height; ++y) {
                for (int x = 0; x < a.width; ++x) {
                    const bool p = a.At(x, y), q = b.At(x + dx, y + dy);
                    either += (p || q) ? 1 : 0;
                    differ += (p != q) ? 1 : 0;
                }
            }
            if (either > 0)
                best = std::min(best, static_cast<float>(differ) / static_cast<float>(either));
        }
    }
    return best;
}

float InkShare(const Picture::Mask& mask)
{
    if (mask.ink.empty())
        return 0.0f;
    return static_cast<float>(std::count(mask.ink.begin(), mask.ink.end(), true)) / static_cast<float>(mask.ink.size());
}
