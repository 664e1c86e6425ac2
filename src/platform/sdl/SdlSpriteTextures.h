#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct Sprite;
class SdlPicturePrefetch;

// Uploads sprites to textures the first time they are drawn and keeps the
// texture for the sprite (through its backendData). A picture that cannot
// be loaded is logged once and then skipped. A picture not drawn for
// kMaxIdleFrames drawn frames gives its texture back, so the pictures of
// screens left behind (the intro, a closed popup) do not hold memory for
// the rest of the run; it loads again when it is next drawn. The sprites
// must outlive this object (the resources live in the Context, which
// outlives the backend).
class SdlSpriteTextures {
public:
    // prefetch, when given, holds pictures already decoded for their first
    // draw.
    explicit SdlSpriteTextures(SDL_Renderer* renderer, std::unique_ptr<SdlPicturePrefetch> prefetch = nullptr);
    ~SdlSpriteTextures();
    SdlSpriteTextures(const SdlSpriteTextures&) = delete;
    SdlSpriteTextures& operator=(const SdlSpriteTextures&) = delete;

    // nullptr when the picture cannot be loaded.
    SDL_Texture* Get(const Sprite& sprite);
    // Whether Get has been asked for the sprite and still holds its
    // texture (or knows that it cannot be loaded): a Get now loads nothing.
    static bool Tried(const Sprite& sprite);
    // Once per drawn frame, after drawing: gives back the textures that
    // have not been drawn for a while.
    void EndFrame();
    // Forgets every texture; the next draw loads them again.
    void DropAll();
    // Textures held now.
    std::size_t LoadedCount() const;

    // Drawn frames a texture is kept without being drawn (ten seconds of
    // steady animation; a still screen draws no frames and so keeps all).
    static constexpr std::uint64_t kMaxIdleFrames = 600;

private:
    struct Loaded {
        const Sprite* sprite = nullptr; // nullptr: a free slot
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };
    SDL_Texture* Load(const Sprite& sprite);
    void Release(Loaded& loaded);

    SDL_Renderer* m_renderer;
    std::unique_ptr<SdlPicturePrefetch> m_prefetch;
    // Slots stay where they are, so that a sprite's backendData can point
    // at its own.
    std::vector<std::unique_ptr<Loaded>> m_loaded;
    std::vector<const Sprite*> m_failed;
    std::uint64_t m_frame = 0;
};
