#pragma once

#include "platform/engine/Backend.h"
#include "platform/sdl/SdlFonts.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL_rect.h>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
class SdlCamera;

// Draws Text items with SDL_ttf. A text is laid out and rasterised once at
// the pixel size it appears on screen and kept as a texture; the cache is
// keyed by everything that changes the pixels (content, face, size, wrap
// width, alignment, weight, outline and, for outlined text, the colours:
// plain text is drawn white and tinted when drawn). Entries not drawn for a
// few seconds are dropped, and the oldest go first past a memory budget.
class SdlTextRenderer {
public:
    SdlTextRenderer(SDL_Renderer* renderer, SdlFonts& fonts);
    ~SdlTextRenderer();
    SdlTextRenderer(const SdlTextRenderer&) = delete;
    SdlTextRenderer& operator=(const SdlTextRenderer&) = delete;

    // World-unit size of a text laid out at fontSize, wrapped at wrapWidth
    // (0: only at newlines), as Draw would lay it out at 1 pixel per unit.
    Vector2 Measure(std::string_view text, float fontSize, float wrapWidth);

    void Draw(const DrawItem& item, const SdlCamera& camera);
    // The output pixels Draw would cover (empty when it draws nothing);
    // keeps the text's texture as if drawn.
    SDL_FRect Bounds(const DrawItem& item, const SdlCamera& camera);
    // Whether Draw would find the text's texture made (or draw nothing):
    // drawing it now lays out and rasterises nothing.
    bool Ready(const DrawItem& item, const SdlCamera& camera) const;
    // Once per frame, after drawing: ages and evicts cache entries.
    void EndFrame();
    // Forgets every texture (the renderer lost them).
    void DropAll();

    std::size_t CachedCount() const { return m_entries.size(); }
    std::size_t CachedPixels() const { return m_pixels; }

    // Line height in em, the same as the headless measure uses.
    static constexpr float kLineHeight = 1.25f;
    // Frames an entry survives without being drawn.
    static constexpr std::uint64_t kMaxIdleFrames = 180;
    // Texture memory budget in pixels (4 bytes each).
    static constexpr std::size_t kPixelBudget = 24u * 1024u * 1024u;

private:
    struct Key {
        std::string text;
        std::uint32_t generation = 0;
        int pixelSize = 0;      // on screen
        float fontSize = 0.0f;  // in the text's own units, where lines are broken
        float wrapWidth = 0.0f; // the same units; 0: no wrapping
        std::uint8_t align = 0;
        bool bold = false;
        int outline = 0;
        std::uint32_t fill = 0;    // outlined text only
        std::uint32_t outlineColour = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Chunk {
        SDL_Texture* texture = nullptr;
        int y = 0; // from the top of the first chunk
        int width = 0;
        int height = 0;
    };
    struct Entry {
        std::vector<Chunk> chunks;
        float boxWidth = 0.0f;  // the laid-out lines, in pixels
        float boxHeight = 0.0f;
        int padX = 0;           // texture origin left of / above the box
        int padY = 0;
        bool colourBaked = false;
        std::size_t pixels = 0;
        std::uint64_t lastUsed = 0;
    };

    // Lines are broken at the text's own size (one pixel per unit), the
    // same for the measure and for every size it is drawn at, so that a
    // text takes as many lines on screen as its preferred height says.
    std::vector<std::string> BreakLines(std::string_view text, float fontSize, float wrapWidth, SdlFonts::Weight weight);
    Entry Build(const Key& key);
    // The cache key of a text drawn as the item says; false when it draws
    // nothing (too small, or wrapped at no width).
    static bool MakeKey(const DrawItem& item, const SdlCamera& camera, Key& key);
    // The text's entry, built when missing, and where its textures' top
    // left corner goes; nullptr when nothing is drawn.
    const Entry* Place(const DrawItem& item, const SdlCamera& camera, float& left, float& top);
    void Release(Entry& entry);
    void EvictOverBudget();

    SDL_Renderer* m_renderer;
    SdlFonts& m_fonts;
    std::unordered_map<Key, Entry, KeyHash> m_entries;
    std::size_t m_pixels = 0;
    std::uint64_t m_frame = 1;
    int m_maxTextureHeight = 4096;

    struct MeasureKey {
        std::string text;
        float fontSize = 0.0f;
        float wrapWidth = 0.0f;
        std::uint32_t generation = 0;
        bool operator==(const MeasureKey&) const = default;
    };
    struct MeasureHash {
        std::size_t operator()(const MeasureKey& k) const;
    };
    std::unordered_map<MeasureKey, Vector2, MeasureHash> m_measured;
};
