#pragma once

#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct Sprite;

// Uploads sprites to textures the first time they are drawn and keeps the
// texture in the sprite's backendData. A picture that cannot be loaded is
// logged once and then skipped. The sprites must outlive this object (the
// resources live in the Context, which outlives the backend).
class SdlSpriteTextures {
public:
    explicit SdlSpriteTextures(SDL_Renderer* renderer);
    ~SdlSpriteTextures();
    SdlSpriteTextures(const SdlSpriteTextures&) = delete;
    SdlSpriteTextures& operator=(const SdlSpriteTextures&) = delete;

    // nullptr when the picture cannot be loaded.
    SDL_Texture* Get(const Sprite& sprite);
    // Forgets every texture; the next draw loads them again.
    void DropAll();
    std::size_t LoadedCount() const { return m_loaded.size(); }

private:
    SDL_Renderer* m_renderer;
    std::vector<const Sprite*> m_loaded;
};
