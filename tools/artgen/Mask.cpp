/*
 * Holds one coverage value per pixel and offers the operations used to build layers from it:
 * rasterizing shapes, combining, moving, blurring and turning. Multiply, Max, Cut and Invert edit
 * the mask in place and return it; the geometric operations return a new mask and fill it by
 * looking up, for each output pixel, the matching source position. Reads through Sample and
 * SampleLinear count everything outside the mask as zero, so masks of different sizes can be
 * combined.
 */
#include "Mask.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {

Mask::Mask(int width, int height, float value)
    : m_width(width)
    , m_height(height)
    , m_values(static_cast<size_t>(width) * height, value)
{
}

Mask Mask::FromSdf(int width, int height, const Sdf& shape)
{
    // The distance is taken at the pixel centre and is negative inside. Distances -0.5, 0 and 0.5
    // give coverage 1, 0.5 and 0, an edge one pixel wide.
    Mask m(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            m.At(x, y) = std::clamp(0.5f - shape(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
    return m;
}

float Mask::Sample(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0.0f;
    return At(x, y);
}

float Mask::SampleLinear(float x, float y) const
{
    // Pixel centres lie at half coordinates: x = 2.5 returns pixel 2 exactly, and x = 3.0 averages
    // pixels 2 and 3. Floor, unlike a plain cast, also rounds negative positions down.
    float fx = x - 0.5f, fy = y - 0.5f;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    float a = Sample(x0, y0), b = Sample(x0 + 1, y0);
    float c = Sample(x0, y0 + 1), d = Sample(x0 + 1, y0 + 1);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

Mask& Mask::Multiply(const Mask& other)
{
    // Where other does not reach, its zero clears this mask; in Max and Cut the same zero leaves
    // the value as it is.
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) At(x, y) *= other.Sample(x, y);
    return *this;
}

Mask& Mask::Multiply(float factor)
{
    for (float& v : m_values) v *= factor;
    return *this;
}

Mask& Mask::Max(const Mask& other)
{
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) At(x, y) = std::max(At(x, y), other.Sample(x, y));
    return *this;
}

Mask& Mask::Cut(const Mask& other)
{
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) At(x, y) *= 1.0f - other.Sample(x, y);
    return *this;
}

Mask& Mask::Invert()
{
    for (float& v : m_values) v = 1.0f - v;
    return *this;
}

Mask Mask::Shifted(float dx, float dy) const
{
    // The size stays the same, so coverage moved past a border is lost. Positive dx moves right,
    // positive dy down.
    Mask out(m_width, m_height);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) out.At(x, y) = SampleLinear(x + 0.5f - dx, y + 0.5f - dy);
    return out;
}

namespace {

// One box pass along a line of `count` values spaced `stride` apart, with
// zero outside the line.
void BoxPass(const float* in, float* out, int count, int stride, int radius)
{
    // A running sum: each step adds the value entering on the right and drops the one leaving on
    // the left. Radius 1 over 3, 6, 9 gives 3, 6, 5. The buffers must differ, because dropped
    // values are read after their output was written.
    float window = 0;
    float scale = 1.0f / (2 * radius + 1);
    for (int i = 0; i <= radius && i < count; ++i) window += in[i * stride];
    for (int i = 0; i < count; ++i) {
        out[i * stride] = window * scale;
        int add = i + radius + 1, drop = i - radius;
        if (add < count) window += in[add * stride];
        if (drop >= 0) window -= in[drop * stride];
    }
}

} // namespace

Mask Mask::Blurred(float radius) const
{
    if (radius <= 0.0f) return *this;
    // Three box passes of this width approximate a Gaussian whose sigma is
    // about radius / 2.
    int box = std::max(1, static_cast<int>(std::lround(radius / 2.0f)));
    Mask a = *this, b(m_width, m_height);
    // Each round goes from a to b along rows and back to a along columns, so the result ends in a.
    // Blur spreading past the border is lost; a caller that needs it must pad first.
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < m_height; ++y)
            BoxPass(&a.m_values[static_cast<size_t>(y) * m_width], &b.m_values[static_cast<size_t>(y) * m_width],
                m_width, 1, box);
        for (int x = 0; x < m_width; ++x) BoxPass(&b.m_values[x], &a.m_values[x], m_height, m_width, box);
    }
    return a;
}

Mask Mask::Placed(int width, int height, float px, float py) const
{
    Mask out(width, height);
    // Whole offsets copy values directly, without interpolation.
    bool whole = px == std::floor(px) && py == std::floor(py);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.At(x, y) = whole ? Sample(x - static_cast<int>(px), y - static_cast<int>(py))
                                 : SampleLinear(x + 0.5f - px, y + 0.5f - py);
    return out;
}

Mask Mask::Sheared(float amount) const
{
    // Room for the lean on both sides: height 40 and amount 0.25 add 5 columns left and right.
    int extra = static_cast<int>(std::ceil(std::fabs(amount) * m_height * 0.5f));
    Mask out(m_width + 2 * extra, m_height);
    float mid = m_height * 0.5f;
    for (int y = 0; y < m_height; ++y) {
        // Measured from the middle row, which stays in place; a positive amount moves upper rows
        // right and lower rows left.
        float shift = (mid - (y + 0.5f)) * amount;
        for (int x = 0; x < out.m_width; ++x) out.At(x, y) = SampleLinear(x + 0.5f - extra - shift, y + 0.5f);
    }
    return out;
}

Mask Mask::Rotated(float degrees) const
{
    float a = degrees * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(a), sn = std::sin(a);
    // The box around the turned mask: 100 by 20 at 30 degrees needs 97 by 68.
    int w = static_cast<int>(std::ceil(std::fabs(m_width * cs) + std::fabs(m_height * sn)));
    int h = static_cast<int>(std::ceil(std::fabs(m_width * sn) + std::fabs(m_height * cs)));
    Mask out(w, h);
    float cx = m_width * 0.5f, cy = m_height * 0.5f, ox = w * 0.5f, oy = h * 0.5f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Inverse rotation from the output pixel back into this mask.
            float dx = x + 0.5f - ox, dy = y + 0.5f - oy;
            // Looking up backwards leaves no holes in the output. Positive angles turn clockwise
            // on screen, as y grows downwards.
            out.At(x, y) = SampleLinear(cx + dx * cs + dy * sn, cy - dx * sn + dy * cs);
        }
    return out;
}

} // namespace art
