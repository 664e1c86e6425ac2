/*
 * Lays out, rasterises and caches text as textures, keyed by what changes the pixels. Draw and
 * Bounds both go through Place, which makes a key, finds or builds the entry, marks it used in
 * this frame and works out its position. Build breaks lines at the text's own font size but
 * rasterises at the size on the output, so a change of camera scale does not move the line breaks.
 * m_pixels tracks the pixels held in textures; going over budget evicts the oldest entries, and
 * EndFrame, called after a frame's draws, drops idle ones.
 */
#include "platform/sdl/SdlTextRenderer.h"

#include "platform/base/Log.h"
#include "platform/engine/Text.h"
#include "platform/engine/TextLayout.h"
#include "platform/sdl/SdlCamera.h"
#include "platform/sdl/TextLines.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Mixes the seed's shifted bits in, so the order of fields counts and equal values in two fields
// do not cancel out as with a plain xor.
std::size_t Combine(std::size_t seed, std::size_t value)
{
    return seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
}

// Clamps each channel to 0..1 and rounds it to a byte, alpha on top: opaque red 0.5, green 0, blue
// 1 becomes 0xFF8000FF.
std::uint32_t Pack(const Color& c)
{
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return (byte(c.a) << 24) | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
}

SDL_Color Unpack(std::uint32_t argb)
{
    return { static_cast<Uint8>((argb >> 16) & 0xFF), static_cast<Uint8>((argb >> 8) & 0xFF),
        static_cast<Uint8>(argb & 0xFF), static_cast<Uint8>((argb >> 24) & 0xFF) };
}

// Takes over the surface it is given: the caller frees only the result. Null passes through, and a
// failed conversion also gives null. BlendOver reads pixels as 32-bit ARGB, so rendered text must
// pass through here first.
SDL_Surface* ToArgb(SDL_Surface* s)
{
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888)
        return s;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return converted;
}

// Source-over compositing of straight-alpha ARGB pixels. SDL's own blit
// darkens the edges of glyphs drawn onto a transparent surface, which shows
// as grey fringes once the texture is blended again on screen.
void BlendOver(SDL_Surface* dst, const SDL_Surface* src, int dx, int dy)
{
    // The loop range is in source coordinates, clipped to both surfaces. With dx = -3 it starts at
    // source column 3, which lands on destination column 0.
    const int x0 = std::max(0, -dx), y0 = std::max(0, -dy);
    const int x1 = std::min(src->w, dst->w - dx), y1 = std::min(src->h, dst->h - dy);
    for (int y = y0; y < y1; ++y) {
        const auto* s = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) + y * src->pitch);
        // The row pointer is already moved by dx, so the same x indexes source and destination.
        // Pitch counts bytes, hence the byte pointers before the cast.
        auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst->pixels) + (y + dy) * dst->pitch) + dx;
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t sp = s[x];
            const std::uint32_t sa = sp >> 24;
            if (sa == 0)
                continue;
            const std::uint32_t dp = d[x];
            const std::uint32_t da = dp >> 24;
            // An opaque source hides what is below, and an empty destination has no colour to mix
            // in; either way the source pixel is the exact result.
            if (sa == 255 || da == 0) {
                d[x] = sp;
                continue;
            }
            const std::uint32_t keep = da * (255 - sa); // destination weight, x255
            // Alpha is kept multiplied by 255 so that nothing is rounded before the division.
            // White at alpha 128 over opaque black: keep = 255 * 127 = 32385, the sum is 65025,
            // alpha comes out as 255 and each channel as 128. The products stay below 2^24, well
            // within 32 bits.
            const std::uint32_t outA255 = sa * 255 + keep;
            std::uint32_t out = (outA255 / 255) << 24;
            for (int shift = 0; shift <= 16; shift += 8) {
                const std::uint32_t sc = (sp >> shift) & 0xFF;
                const std::uint32_t dc = (dp >> shift) & 0xFF;
                out |= ((sc * sa * 255 + dc * keep) / outA255) << shift;
            }
            d[x] = out;
        }
    }
}

struct Line {
    std::string text;
    int width = 0;
};

} // namespace

std::size_t SdlTextRenderer::KeyHash::operator()(const Key& k) const
{
    std::size_t h = std::hash<std::string>()(k.text);
    h = Combine(h, k.generation);
    h = Combine(h, static_cast<std::size_t>(k.pixelSize));
    h = Combine(h, std::hash<float>()(k.fontSize));
    h = Combine(h, std::hash<float>()(k.wrapWidth));
    // Bold takes bit 8, above the byte that holds the alignment, so the two cannot overlap.
    h = Combine(h, static_cast<std::size_t>(k.align) | (k.bold ? 0x100u : 0u));
    h = Combine(h, static_cast<std::size_t>(k.outline));
    // 64 bits whatever size_t is (32 on WebAssembly).
    h = Combine(h, std::hash<std::uint64_t>()((static_cast<std::uint64_t>(k.fill) << 32) ^ k.outlineColour));
    return h;
}

// No weight, outline or output size here: Measure works with the regular face at the text's own
// size, whatever the camera does.
std::size_t SdlTextRenderer::MeasureHash::operator()(const MeasureKey& k) const
{
    std::size_t h = std::hash<std::string>()(k.text);
    h = Combine(h, std::hash<float>()(k.fontSize));
    h = Combine(h, std::hash<float>()(k.wrapWidth));
    return Combine(h, k.generation);
}

SdlTextRenderer::SdlTextRenderer(SDL_Renderer* renderer, SdlFonts& fonts)
    : m_renderer(renderer)
    , m_fonts(fonts)
{
    SDL_RendererInfo info;
    // Without a renderer or a reported limit, the member keeps its initial value.
    if (m_renderer && SDL_GetRendererInfo(m_renderer, &info) == 0 && info.max_texture_height > 0)
        m_maxTextureHeight = info.max_texture_height;
}

SdlTextRenderer::~SdlTextRenderer() { DropAll(); }

// Destroys the textures but leaves the entry in the map; callers erase it. The min keeps the
// unsigned total from wrapping below zero.
void SdlTextRenderer::Release(Entry& entry)
{
    for (Chunk& c : entry.chunks)
        if (c.texture)
            SDL_DestroyTexture(c.texture);
    entry.chunks.clear();
    m_pixels -= std::min(m_pixels, entry.pixels);
    entry.pixels = 0;
}

void SdlTextRenderer::DropAll()
{
    for (auto& [key, entry] : m_entries)
        Release(entry);
    m_entries.clear();
    m_pixels = 0;
}

// Gives the size in the same units as fontSize, not in output pixels. Fonts open at whole pixel
// sizes, so widths are taken at the rounded size and scaled back: at 20.4 the font is 20, and a
// line of 100 pixels measures 102.
Vector2 SdlTextRenderer::Measure(std::string_view text, float fontSize, float wrapWidth)
{
    // Returning early also keeps a zero font size away from the division in BreakLines.
    if (text.empty() || fontSize <= 0.0f)
        return { 0.0f, text.empty() ? 0.0f : fontSize * kLineHeight };
    // With the font generation in the key, sizes measured before it changed no longer match.
    MeasureKey key { std::string(text), fontSize, wrapWidth, Text::FontGeneration() };
    if (auto it = m_measured.find(key); it != m_measured.end())
        return it->second;

    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize)));
    TTF_Font* font = m_fonts.Get(Text::FontLanguage(), SdlFonts::Weight::Regular, pixelSize, 0, text);
    Vector2 size;
    if (!font) {
        size = TextLayout::Measure(text, fontSize, wrapWidth);
    } else {
        const float toUnits = fontSize / static_cast<float>(pixelSize);
        float widest = 0.0f;
        // BreakLines asks for the same face, size and outline, so font is still set up correctly
        // for the measuring below.
        const auto lines = BreakLines(text, fontSize, wrapWidth, SdlFonts::Weight::Regular);
        for (const std::string& line : lines) {
            int w = 0, h = 0;
            if (TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0)
                widest = std::max(widest, static_cast<float>(w));
        }
        size = { widest * toUnits, static_cast<float>(lines.size()) * fontSize * kLineHeight };
    }
    // Measures are asked for again every frame by some screens; a small
    // cache keeps long texts from being laid out each time.
    if (m_measured.size() > 512)
        m_measured.clear();
    m_measured.emplace(std::move(key), size);
    return size;
}

std::vector<std::string> SdlTextRenderer::BreakLines(std::string_view text, float fontSize, float wrapWidth,
    SdlFonts::Weight weight)
{
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize)));
    TTF_Font* font = m_fonts.Get(Text::FontLanguage(), weight, pixelSize, 0, text);
    if (!font || wrapWidth <= 0.0f)
        return TextLines::Break(text, 0.0f, {});
    // The copy gives SDL_ttf the terminating zero that a string_view does not promise.
    auto measure = [font](std::string_view s) {
        int w = 0, h = 0;
        return TTF_SizeUTF8(font, std::string(s).c_str(), &w, &h) == 0 ? static_cast<float>(w) : 0.0f;
    };
    // The width is converted to the rounded font's pixels: 200 units at size 20.4 become about 196
    // pixels at size 20.
    return TextLines::Break(text, wrapWidth * static_cast<float>(pixelSize) / fontSize, measure);
}

// Makes the textures for one key. Without a font the entry comes back with no chunks; Place caches
// it all the same, so the failure is not retried on every draw.
SdlTextRenderer::Entry SdlTextRenderer::Build(const Key& key)
{
    Entry entry;
    const auto weight = key.bold ? SdlFonts::Weight::Bold : SdlFonts::Weight::Regular;
    const SystemLanguage language = Text::FontLanguage();
    std::vector<std::string> broken = BreakLines(key.text, key.fontSize, key.wrapWidth, weight);
    // One face serves every size and outline: it is set up again right
    // before each use.
    TTF_Font* font = m_fonts.Get(language, weight, key.pixelSize, 0, key.text);
    if (!font)
        return entry;

    auto measure = [font](std::string_view s) {
        int w = 0, h = 0;
        return TTF_SizeUTF8(font, std::string(s).c_str(), &w, &h) == 0 ? static_cast<float>(w) : 0.0f;
    };
    std::vector<Line> lines;
    int widest = 0;
    for (std::string& text : broken) {
        // Lines were broken at the unscaled size; their widths are taken again here at the size
        // they are rasterised at.
        const int w = static_cast<int>(measure(text));
        widest = std::max(widest, w);
        lines.push_back({ std::move(text), w });
    }

    const float px = static_cast<float>(key.pixelSize);
    const float lineStep = px * kLineHeight;
    const int fontHeight = TTF_FontHeight(font);
    const int ascent = TTF_FontAscent(font);
    // Centre the look of the text, not the font's box: the middle of
    // capitals and CJK glyphs sits about 0.36 em above the baseline.
    const float shift = (static_cast<float>(ascent) - 0.36f * px) - static_cast<float>(fontHeight) * 0.5f;
    // Negative when the font's box starts above its line slot. At 100 pixels with a line step of
    // 120, font height 130 and ascent 100, shift is 64 - 65 = -1 and glyphTop is -5 + 1 = -4: four
    // pixels stick out above the slot and six below.
    const float glyphTop = (lineStep - static_cast<float>(fontHeight)) * 0.5f - shift; // within a line slot
    const int o = key.outline;
    // Padding leaves room for the outline on each side, plus a transparent edge for linear
    // filtering.
    entry.padX = o + 2;
    entry.padY = static_cast<int>(std::ceil(std::max(0.0f, -glyphTop))) + o + 1;
    entry.boxWidth = static_cast<float>(widest);
    entry.boxHeight = static_cast<float>(lines.size()) * lineStep;
    // Tinting an outlined texture would colour the outline as well, so its colours are rasterised
    // in. Plain text is rasterised white and tinted in Draw, which lets one texture serve every
    // colour.
    entry.colourBaked = o > 0;
    const int bottomOverhang = static_cast<int>(std::ceil(std::max(0.0f, glyphTop + static_cast<float>(fontHeight) - lineStep)));
    const int surfaceWidth = widest + 2 * entry.padX;
    // The key's fill carries no alpha, so it is made opaque here; Draw applies the fade.
    const SDL_Color fillColour = entry.colourBaked ? Unpack(key.fill | 0xFF000000u) : SDL_Color { 255, 255, 255, 255 };
    const SDL_Color outlineColour = Unpack(key.outlineColour);

    // Very long texts are split into several textures so that none is
    // taller than the renderer allows.
    const int extra = 2 * entry.padY + bottomOverhang;
    // With a limit of 4096, an extra of 20 and a step of 120, 33 lines fit in a texture. At least
    // one line is taken, or the loop would not advance.
    const int perChunk = std::max(1, static_cast<int>((static_cast<float>(m_maxTextureHeight - extra)) / lineStep));
    for (std::size_t first = 0; first < lines.size(); first += static_cast<std::size_t>(perChunk)) {
        const std::size_t last = std::min(lines.size(), first + static_cast<std::size_t>(perChunk));
        const int chunkTop = static_cast<int>(std::floor(static_cast<float>(first) * lineStep));
        // The extra rows make neighbouring chunks overlap on screen, so glyphs that reach out of
        // their line slots are not cut at a chunk's edge.
        const int chunkHeight = static_cast<int>(std::ceil(static_cast<float>(last - first) * lineStep)) + extra;
        SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, surfaceWidth, std::max(1, chunkHeight), 32, SDL_PIXELFORMAT_ARGB8888);
        if (!canvas) {
            Log::Error(std::string("Text: cannot make a surface: ") + SDL_GetError());
            // Chunks made so far stay in the entry and are still drawn.
            break;
        }
        SDL_FillRect(canvas, nullptr, 0);
        for (std::size_t i = first; i < last; ++i) {
            const Line& line = lines[i];
            if (line.text.empty())
                continue;
            int x = entry.padX;
            if (key.align == static_cast<std::uint8_t>(Text::Align::Center))
                x += (widest - line.width) / 2;
            else if (key.align == static_cast<std::uint8_t>(Text::Align::Right))
                x += widest - line.width;
            // Rounded from the line's place in the whole text and only then made relative to the
            // chunk, so line spacing does not jump where a new texture begins.
            const int y = entry.padY + static_cast<int>(std::lround(static_cast<float>(i) * lineStep + glyphTop)) - chunkTop;
            if (o > 0) {
                TTF_Font* ringFont = m_fonts.Get(language, weight, key.pixelSize, o, key.text);
                SDL_Surface* ring = ringFont ? ToArgb(TTF_RenderUTF8_Blended(ringFont, line.text.c_str(), outlineColour)) : nullptr;
                if (ring) {
                    // The outlined rendering is larger by the outline on every side, so it starts
                    // that much earlier to sit evenly behind the glyphs.
                    BlendOver(canvas, ring, x - o, y - o);
                    SDL_FreeSurface(ring);
                }
                // The outline request changed the shared face; without this the fill would be
                // rendered with the outline too.
                font = m_fonts.Get(language, weight, key.pixelSize, 0, key.text);
            }
            if (SDL_Surface* glyphs = font ? ToArgb(TTF_RenderUTF8_Blended(font, line.text.c_str(), fillColour)) : nullptr) {
                BlendOver(canvas, glyphs, x, y);
                SDL_FreeSurface(glyphs);
            }
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, canvas);
        if (texture) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            entry.chunks.push_back({ texture, chunkTop, canvas->w, canvas->h });
            entry.pixels += static_cast<std::size_t>(canvas->w) * static_cast<std::size_t>(canvas->h);
        } else {
            Log::Error(std::string("Text: cannot make a texture: ") + SDL_GetError());
        }
        SDL_FreeSurface(canvas);
    }
    return entry;
}

// Fills the key and answers false when there is nothing to draw. Ready and Place both use it, so
// they agree on which entry an item needs.
bool SdlTextRenderer::MakeKey(const DrawItem& item, const SdlCamera& camera, Key& key)
{
    const Text& t = *item.text;
    const float scale = camera.Scale();
    // Size on the output, with abs for mirrored items: 24 at item scale 0.5 and camera scale 1.3
    // is 15.6, so 16. Scales that round to the same size share an entry.
    const int pixelSize = static_cast<int>(std::lround(t.fontSize * std::abs(item.scale.y) * scale));
    if (pixelSize < 1)
        return false;
    key.text = t.text;
    key.generation = Text::FontGeneration();
    key.pixelSize = pixelSize;
    key.fontSize = t.fontSize;
    // The rect is in world units; the text wraps at its node's own width.
    const float scaleX = std::abs(item.scale.x);
    if (t.wrap) {
        if (scaleX <= 0.0f)
            return false;
        // A rect 300 wide on a node scaled by 1.5 wraps at 200, in the units of fontSize.
        key.wrapWidth = item.rect.size.x / scaleX;
    }
    key.align = static_cast<std::uint8_t>(t.alignment);
    key.bold = t.bold;
    // Colours enter the key only with an outline, where they are baked in. The fill's alpha is
    // left out, so fading text keeps its entry instead of building one per step.
    if (t.outline > 0.0f) {
        key.outline = std::max(1, static_cast<int>(std::lround(t.outline * std::abs(item.scale.y) * scale)));
        key.fill = Pack(t.color.WithAlpha(1.0f)) & 0x00FFFFFFu;
        key.outlineColour = Pack(t.outlineColor);
    }
    return true;
}

// A pure lookup: it builds nothing and does not mark the entry as used. Text that gets no key
// counts as ready because Place stops there too.
bool SdlTextRenderer::Ready(const DrawItem& item, const SdlCamera& camera) const
{
    Key key;
    return !MakeKey(item, camera, key) || m_entries.contains(key);
}

// Returns the cached entry and the output position of its texture's top left corner, or nullptr
// when nothing is drawn. The pointer holds for the rest of the frame unless DropAll runs, as
// eviction spares entries used in the current frame.
const SdlTextRenderer::Entry* SdlTextRenderer::Place(const DrawItem& item, const SdlCamera& camera, float& left, float& top)
{
    const Text& t = *item.text;
    const float scale = camera.Scale();
    Key key;
    if (!MakeKey(item, camera, key))
        return nullptr;
    auto it = m_entries.find(key);
    if (it == m_entries.end()) {
        Entry built = Build(key);
        built.lastUsed = m_frame; // so the budget check below keeps it
        m_pixels += built.pixels;
        it = m_entries.emplace(std::move(key), std::move(built)).first;
        EvictOverBudget(); // erasing others leaves `it` valid
    }
    Entry& entry = it->second;
    entry.lastUsed = m_frame;
    if (entry.chunks.empty())
        return nullptr;

    const Vector2 centre = camera.WorldToScreen(item.rect.center);
    const float w = item.rect.size.x * scale;
    const float h = item.rect.size.y * scale;
    // Centred unless told otherwise. For a rect 400 wide centred at 500 and a text 300 wide, left
    // is 350; aligned left it is 300, aligned right 400.
    left = centre.x - entry.boxWidth * 0.5f;
    if (t.alignment == Text::Align::Left)
        left = centre.x - w * 0.5f;
    else if (t.alignment == Text::Align::Right)
        left = centre.x + w * 0.5f - entry.boxWidth;
    top = centre.y - entry.boxHeight * 0.5f;
    if (t.verticalAlignment == Text::VAlign::Top)
        top = centre.y - h * 0.5f;
    else if (t.verticalAlignment == Text::VAlign::Bottom)
        top = centre.y + h * 0.5f - entry.boxHeight;
    // Whole pixels keep the glyphs as sharp as they were rasterised.
    left = std::round(left) - static_cast<float>(entry.padX);
    // The text box begins padX and padY inside the texture, so the texture starts that much
    // further up and left.
    top = std::round(top) - static_cast<float>(entry.padY);
    return &entry;
}

// Goes through Place, so it may build the textures and counts as a use. The box includes the
// padding and is empty when nothing is drawn.
SDL_FRect SdlTextRenderer::Bounds(const DrawItem& item, const SdlCamera& camera)
{
    float left = 0.0f, top = 0.0f;
    const Entry* entry = Place(item, camera, left, top);
    if (!entry)
        return {};
    SDL_FRect box { left, top, 0.0f, 0.0f };
    for (const Chunk& chunk : entry->chunks) {
        box.w = std::max(box.w, static_cast<float>(chunk.width));
        // Chunk offsets count from the top of the whole text, so the lowest chunk's bottom gives
        // the height.
        box.h = std::max(box.h, static_cast<float>(chunk.y + chunk.height));
    }
    return box;
}

void SdlTextRenderer::Draw(const DrawItem& item, const SdlCamera& camera)
{
    float left = 0.0f, top = 0.0f;
    const Entry* placed = Place(item, camera, left, top);
    if (!placed)
        return;
    const Entry& entry = *placed;
    const Uint8 alpha = static_cast<Uint8>(std::lround(std::clamp(item.color.a, 0.0f, 1.0f) * 255.0f));
    const SDL_Color tint = entry.colourBaked ? SDL_Color { 255, 255, 255, 255 } : Unpack(Pack(item.color));
    const int viewportBottom = camera.OutputHeight();
    for (const Chunk& chunk : entry.chunks) {
        const SDL_FRect dst { left, top + static_cast<float>(chunk.y), static_cast<float>(chunk.width), static_cast<float>(chunk.height) };
        // Parts of a long text wholly above or below the output are skipped.
        if (dst.y > static_cast<float>(viewportBottom) || dst.y + dst.h < 0.0f)
            continue;
        // Set before every copy, because items with different colours can share this texture.
        SDL_SetTextureColorMod(chunk.texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(chunk.texture, alpha);
        SDL_RenderCopyF(m_renderer, chunk.texture, nullptr, &dst);
    }
}

// Drops the least recently used entries until half the budget is free, so that the next few builds
// do not each sort the whole cache again.
void SdlTextRenderer::EvictOverBudget()
{
    if (m_pixels <= kPixelBudget)
        return;
    std::vector<std::pair<std::uint64_t, const Key*>> byAge;
    byAge.reserve(m_entries.size());
    for (auto& [key, entry] : m_entries)
        byAge.emplace_back(entry.lastUsed, &key);
    std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [age, key] : byAge) {
        if (m_pixels <= kPixelBudget / 2)
            break;
        // The list is sorted by age, so the rest were used in this frame as well. The cache may
        // stay over budget until a later build.
        if (age == m_frame)
            break; // everything left is on screen this frame
        auto it = m_entries.find(*key);
        Release(it->second);
        // Erased through the iterator, since key points into the very entry that goes away; it is
        // not read afterwards.
        m_entries.erase(it);
    }
}

void SdlTextRenderer::EndFrame()
{
    ++m_frame;
    // Looking only every 30 frames keeps the walk cheap; an idle entry may outlive its limit by up
    // to that long.
    if (m_frame % 30 != 0)
        return;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.lastUsed + kMaxIdleFrames < m_frame) {
            Release(it->second);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}
