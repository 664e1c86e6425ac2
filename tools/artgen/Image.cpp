/*
 * Stores pictures as premultiplied float pixels and implements painting, compositing, resampling
 * and conversion to and from 8-bit. The Fill overloads turn shapes into masks and colours into
 * paints and end in one compositing loop. Fill, Draw and Clip change the picture in place and
 * return it for chaining, while Resized, Cropped and Alpha build new objects. All of them rely on
 * colour already being multiplied by alpha; only At and the 8-bit conversions cross to straight
 * alpha.
 */
#include "Image.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace art {

Image::Image(int width, int height)
    : m_width(width)
    , m_height(height)
    , m_pixels(static_cast<size_t>(width) * height * 4, 0.0f)
{
}

Color Image::At(int x, int y) const
{
    const float* p = Pixel(x, y);
    // A transparent pixel has no colour to recover, and dividing by its zero alpha must be
    // avoided.
    if (p[3] <= 0.0f) return { 0, 0, 0, 0 };
    return { p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3] };
}

Image& Image::Fill(const Mask& mask, const Paint& paint, float opacity)
{
    // Mask and picture are aligned at the top left; whatever lies outside the smaller of the two
    // stays untouched.
    int w = std::min(m_width, mask.Width()), h = std::min(m_height, mask.Height());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float cover = mask.At(x, y) * opacity;
            if (cover <= 0.0f) continue;
            // Paints are evaluated at the pixel centre in picture coordinates, so a gradient does
            // not move with the mask.
            Color c = paint(x + 0.5f, y + 0.5f);
            float a = Clamp01(c.a * cover);
            float* p = Pixel(x, y);
            // The paint's colour is straight and is multiplied by a here. White at a = 0.5 over
            // opaque black gives 0.5 in each colour channel and alpha 1.
            p[0] = c.r * a + p[0] * (1 - a);
            p[1] = c.g * a + p[1] * (1 - a);
            p[2] = c.b * a + p[2] * (1 - a);
            p[3] = a + p[3] * (1 - a);
        }
    }
    return *this;
}

Image& Image::Fill(const Sdf& shape, const Paint& paint, float opacity)
{
    return Fill(Mask::FromSdf(m_width, m_height, shape), paint, opacity);
}

Image& Image::Fill(const Mask& mask, Color color, float opacity)
{
    return Fill(mask, paint::Solid(color), opacity);
}

Image& Image::Fill(const Sdf& shape, Color color, float opacity)
{
    return Fill(Mask::FromSdf(m_width, m_height, shape), paint::Solid(color), opacity);
}

Image& Image::Draw(const Image& src, int ox, int oy, float opacity)
{
    for (int y = 0; y < src.m_height; ++y) {
        int ty = y + oy;
        // Parts outside the picture are skipped, so negative or overhanging offsets are allowed.
        if (ty < 0 || ty >= m_height) continue;
        for (int x = 0; x < src.m_width; ++x) {
            int tx = x + ox;
            if (tx < 0 || tx >= m_width) continue;
            const float* s = src.Pixel(x, y);
            float* d = Pixel(tx, ty);
            float a = s[3] * opacity;
            // The source is already premultiplied, so it is scaled by opacity alone; using a here
            // would apply its alpha twice.
            for (int c = 0; c < 3; ++c) d[c] = s[c] * opacity + d[c] * (1 - a);
            d[3] = a + d[3] * (1 - a);
        }
    }
    return *this;
}

Image& Image::Clip(const Mask& mask)
{
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            // Sample gives 0 outside the mask, so a mask smaller than the picture clears the rest.
            // Colour is scaled along with alpha to stay premultiplied.
            float k = mask.Sample(x, y);
            float* p = Pixel(x, y);
            for (int c = 0; c < 4; ++c) p[c] *= k;
        }
    return *this;
}

Mask Image::Alpha() const
{
    Mask m(m_width, m_height);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) m.At(x, y) = Pixel(x, y)[3];
    return m;
}

namespace {

// Resamples `count` lines of premultiplied pixels along one axis with a tent
// filter whose width follows the scale, so shrinking averages every source
// pixel and growing interpolates.
void ResampleAxis(const std::vector<float>& in, int inLen, std::vector<float>& out, int outLen, int lines,
    size_t inLineStride, size_t inStep, size_t outLineStride, size_t outStep)
{
    float scale = static_cast<float>(inLen) / outLen;
    // Never below one source pixel, so that growing still blends two neighbours. Shrinking 4
    // pixels to 2 gives scale and support 2; the first output has its centre at 1.0 and weights
    // 0.75, 0.75, 0.25 and 0.
    float support = std::max(1.0f, scale);
    for (int o = 0; o < outLen; ++o) {
        float centre = (o + 0.5f) * scale;
        int first = std::max(0, static_cast<int>(std::floor(centre - support)));
        int last = std::min(inLen - 1, static_cast<int>(std::ceil(centre + support)));
        std::vector<float> weights;
        float total = 0;
        for (int i = first; i <= last; ++i) {
            float w = std::max(0.0f, 1.0f - std::fabs((i + 0.5f - centre) / support));
            weights.push_back(w);
            total += w;
        }
        if (total <= 0) continue;
        for (int line = 0; line < lines; ++line) {
            float acc[4] = { 0, 0, 0, 0 };
            for (int i = first; i <= last; ++i) {
                const float* p = &in[line * inLineStride + i * inStep];
                float w = weights[i - first];
                for (int c = 0; c < 4; ++c) acc[c] += p[c] * w;
            }
            float* q = &out[line * outLineStride + o * outStep];
            // Dividing by the actual sum keeps the brightness at the borders, where part of the
            // tent falls outside the line.
            for (int c = 0; c < 4; ++c) q[c] = acc[c] / total;
        }
    }
}

} // namespace

Image Image::Resized(int width, int height) const
{
    // Two passes, first along rows, then along columns. Strides count floats: in the second pass
    // neighbouring lines are 4 apart and steps along a line are a whole row, width * 4.
    // Premultiplied input keeps transparent pixels from tinting the result.
    Image wide(width, m_height);
    ResampleAxis(m_pixels, m_width, wide.m_pixels, width, m_height, static_cast<size_t>(m_width) * 4, 4,
        static_cast<size_t>(width) * 4, 4);
    Image out(width, height);
    ResampleAxis(wide.m_pixels, m_height, out.m_pixels, height, width, 4, static_cast<size_t>(width) * 4, 4,
        static_cast<size_t>(width) * 4);
    return out;
}

Image Image::Cropped(int x0, int y0, int width, int height) const
{
    Image out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int sx = x + x0, sy = y + y0;
            // Pixels outside the source stay transparent, so a negative origin with a larger size
            // adds a margin.
            if (sx < 0 || sy < 0 || sx >= m_width || sy >= m_height) continue;
            std::copy_n(Pixel(sx, sy), 4, out.Pixel(x, y));
        }
    return out;
}

std::vector<uint8_t> Image::ToRgba8() const
{
    size_t count = static_cast<size_t>(m_width) * m_height;
    std::vector<uint8_t> out(count * 4, 0);
    std::vector<float> colour(count * 3, 0.0f);
    std::vector<char> known(count, 0);
    std::deque<size_t> queue;
    auto toByte = [](float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); };

    for (size_t i = 0; i < count; ++i) {
        const float* p = &m_pixels[i * 4];
        // Visibility is decided on the rounded byte: an alpha of 0.001 becomes 0 and the pixel
        // counts as invisible, to be coloured by the spread below.
        uint8_t a = toByte(p[3]);
        out[i * 4 + 3] = a;
        if (a == 0) continue;
        for (int c = 0; c < 3; ++c) colour[i * 3 + c] = Clamp01(p[c] / p[3]);
        known[i] = 1;
    }
    // A picture without invisible pixels needs no spread and skips the border scan.
    bool anyHidden = std::find(known.begin(), known.end(), 0) != known.end();
    // Only visible pixels next to invisible ones start the spread.
    for (size_t i = 0; anyHidden && i < count; ++i) {
        if (!known[i]) continue;
        int x = static_cast<int>(i % m_width), y = static_cast<int>(i / m_width);
        bool border = false;
        for (int dy = -1; dy <= 1 && !border; ++dy)
            for (int dx = -1; dx <= 1 && !border; ++dx) {
                int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < m_width && ny < m_height && !known[static_cast<size_t>(ny) * m_width + nx])
                    border = true;
            }
        if (border) queue.push_back(i);
    }
    // Breadth-first colour bleeding into the invisible pixels.
    while (!queue.empty()) {
        size_t i = queue.front();
        queue.pop_front();
        int x = static_cast<int>(i % m_width), y = static_cast<int>(i / m_width);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= m_width || ny >= m_height) continue;
                size_t n = static_cast<size_t>(ny) * m_width + nx;
                if (known[n]) continue;
                // Marked when queued, not when taken out, so a pixel enters the queue once and
                // keeps the colour that reached it first.
                known[n] = 1;
                for (int c = 0; c < 3; ++c) colour[n * 3 + c] = colour[i * 3 + c];
                queue.push_back(n);
            }
    }
    // Alpha was written above and stays 0 for the spread pixels. A wholly transparent picture has
    // no starting pixels and comes out black.
    for (size_t i = 0; i < count; ++i)
        for (int c = 0; c < 3; ++c) out[i * 4 + c] = toByte(colour[i * 3 + c]);
    return out;
}

// Expects at least width * height * 4 bytes; the size is not checked. Colours under zero alpha are
// lost, since they are multiplied by 0.
Image Image::FromRgba8(int width, int height, const std::vector<uint8_t>& rgba)
{
    Image img(width, height);
    size_t count = static_cast<size_t>(width) * height;
    for (size_t i = 0; i < count; ++i) {
        float a = rgba[i * 4 + 3] / 255.0f;
        for (int c = 0; c < 3; ++c) img.m_pixels[i * 4 + c] = rgba[i * 4 + c] / 255.0f * a;
        img.m_pixels[i * 4 + 3] = a;
    }
    return img;
}

} // namespace art
