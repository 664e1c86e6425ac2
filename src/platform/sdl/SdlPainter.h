#pragma once

#include "platform/Backend.h"

struct SDL_Renderer;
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
    std::size_t DrawnLastFrame() const { return m_drawn; }

private:
    void DrawImage(const DrawItem& item, const SdlCamera& camera);

    SDL_Renderer* m_renderer;
    SdlSpriteTextures& m_sprites;
    SdlTextRenderer& m_texts;
    std::size_t m_drawn = 0;
};
