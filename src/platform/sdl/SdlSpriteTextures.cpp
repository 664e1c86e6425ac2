#include "platform/sdl/SdlSpriteTextures.h"

#include "platform/base/Log.h"
#include "platform/base/Sprite.h"
#include "platform/sdl/SdlPicturePrefetch.h"

#include <SDL.h>
#include <SDL_image.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
// backendData of a sprite that failed to load, so it is not tried again.
char g_failed;
// How often, in drawn frames, idle textures are looked for.
constexpr std::uint64_t kSweepEvery = 30;
} // namespace

SdlSpriteTextures::SdlSpriteTextures(SDL_Renderer* renderer, std::unique_ptr<SdlPicturePrefetch> prefetch)
    : m_renderer(renderer)
    , m_prefetch(std::move(prefetch))
{
}

SdlSpriteTextures::~SdlSpriteTextures() { DropAll(); }

SDL_Texture* SdlSpriteTextures::Get(const Sprite& sprite)
{
    if (sprite.backendData == &g_failed)
        return nullptr;
    if (sprite.backendData) {
        Loaded* loaded = static_cast<Loaded*>(sprite.backendData);
        loaded->lastUsed = m_frame;
        return loaded->texture;
    }
    SDL_Texture* texture = Load(sprite);
    if (!texture) {
        Log::Error("Sprites: cannot load " + sprite.file + ": " + IMG_GetError());
        sprite.backendData = &g_failed;
        m_failed.push_back(&sprite);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    Loaded* slot = nullptr;
    for (auto& loaded : m_loaded)
        if (!loaded->sprite) {
            slot = loaded.get();
            break;
        }
    if (!slot)
        slot = m_loaded.emplace_back(std::make_unique<Loaded>()).get();
    slot->sprite = &sprite;
    slot->texture = texture;
    slot->lastUsed = m_frame;
    sprite.backendData = slot;
    return texture;
}

bool SdlSpriteTextures::Tried(const Sprite& sprite) { return sprite.backendData != nullptr; }

SDL_Texture* SdlSpriteTextures::Load(const Sprite& sprite)
{
    SDL_Surface* decoded = nullptr;
    if (m_prefetch) {
        decoded = m_prefetch->Take(sprite.file);
        if (m_prefetch->AllTaken())
            m_prefetch.reset();
    }
    if (!decoded)
        decoded = IMG_Load(sprite.file.c_str());
    if (!decoded)
        return nullptr;
    // The shipped pictures are squeezed to the smallest colour type that
    // holds them (an opaque backdrop as RGB, the plain white as one-bit
    // grey). Every picture is drawn blended and tinted, and a texture made
    // from such a surface has no alpha of its own, which OpenGL's renderer
    // then draws as if transparent: the picture gets a real, opaque alpha.
    // (The page's WebGL renderer draws them right as they are.)
#if !defined(__EMSCRIPTEN__)
    if (!SDL_ISPIXELFORMAT_ALPHA(decoded->format->format)) {
        SDL_Surface* withAlpha = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(decoded);
        decoded = withAlpha;
        if (!decoded)
            return nullptr;
    }
#endif
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, decoded);
    SDL_FreeSurface(decoded);
    return texture;
}

void SdlSpriteTextures::Release(Loaded& loaded)
{
    SDL_DestroyTexture(loaded.texture);
    // Must come before the slot is reset, which loses the sprite pointer; a backendData left
    // behind would lead Get to an emptied slot.
    loaded.sprite->backendData = nullptr;
    loaded = Loaded {};
}

void SdlSpriteTextures::EndFrame()
{
    ++m_frame;
    if (m_frame % kSweepEvery != 0)
        return;
    bool released = false;
    for (auto& loaded : m_loaded) {
        // A texture last used in frame 100 is idle from frame 701 on and goes at the next sweep,
        // in frame 720.
        if (loaded->sprite && loaded->lastUsed + kMaxIdleFrames < m_frame) {
            Release(*loaded);
            released = true;
        }
    }
#if defined(__GLIBC__)
    // The driver keeps texture memory on the C heap, where freed blocks
    // between live ones would otherwise stay with the process.
    if (released)
        malloc_trim(0);
#else
    (void)released;
#endif
}

void SdlSpriteTextures::DropAll()
{
    for (auto& loaded : m_loaded)
        if (loaded->sprite)
            Release(*loaded);
    m_loaded.clear();
    // Failed sprites are cleared too, so their next draw tries the file again.
    for (const Sprite* sprite : m_failed)
        sprite->backendData = nullptr;
    m_failed.clear();
}

std::size_t SdlSpriteTextures::LoadedCount() const
{
    std::size_t count = 0;
    for (const auto& loaded : m_loaded)
        count += loaded->sprite ? 1 : 0;
    return count;
}
