#pragma once

#include "platform/engine/Backend.h"

#include <SDL_rect.h>

#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
class SdlCamera;
class SdlSpriteTextures;
class SdlTextRenderer;

// Draws the engine's draw list in order through the letterbox camera:
// images as colour- and alpha-modulated textures (whole, nine-slice, or
// filled from the left), plain colour rectangles for images without a
// sprite, and texts through the text renderer.
class SdlPainter {
public:
    SdlPainter(SDL_Renderer* renderer, SdlSpriteTextures& sprites, SdlTextRenderer& texts);

    void Paint(const DrawList& list, const SdlCamera& camera);
    // Paints again, for a region already clipped to, only the items whose
    // bounds (one per item, as Bounds gave them) meet the region.
    void PaintRegion(const DrawList& list, const SdlCamera& camera, const std::vector<SDL_Rect>& bounds,
        const SDL_Rect& region);
    // The whole output pixels an item covers, with a pixel of margin for
    // filtering (empty when it draws nothing). Keeps the item's textures as
    // if it had been drawn.
    SDL_Rect Bounds(const DrawItem& item, const SdlCamera& camera);
    // Whether drawing the item now would load or lay out nothing: its
    // texture is there (or known not to load), or it draws nothing at all.
    bool Ready(const DrawItem& item, const SdlCamera& camera) const;
    std::size_t DrawnLastFrame() const { return m_drawn; }

private:
    void DrawImage(const DrawItem& item, const SdlCamera& camera);
    // Where an image goes on screen and its texture (nullptr for a plain
    // colour); false when it draws nothing.
    bool PlaceImage(const DrawItem& item, const SdlCamera& camera, SDL_FRect& dst, SDL_Texture*& texture);
    // The first part of PlaceImage: where the image goes, false when it is
    // not drawn at all (off the screen, empty or transparent).
    static bool ImageRect(const DrawItem& item, const SdlCamera& camera, SDL_FRect& dst);

    SDL_Renderer* m_renderer;
    SdlSpriteTextures& m_sprites;
    SdlTextRenderer& m_texts;
    std::size_t m_drawn = 0;
};
