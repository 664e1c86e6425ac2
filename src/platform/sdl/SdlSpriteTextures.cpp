#include "platform/sdl/SdlSpriteTextures.h"

#include "platform/Log.h"
#include "platform/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

namespace {
// backendData of a sprite that failed to load, so it is not tried again.
char g_failed;
} // namespace

SdlSpriteTextures::SdlSpriteTextures(SDL_Renderer* renderer)
    : m_renderer(renderer)
{
}

SdlSpriteTextures::~SdlSpriteTextures() { DropAll(); }

SDL_Texture* SdlSpriteTextures::Get(const Sprite& sprite)
{
    if (sprite.backendData == &g_failed)
        return nullptr;
    if (sprite.backendData)
        return static_cast<SDL_Texture*>(sprite.backendData);
    SDL_Texture* texture = IMG_LoadTexture(m_renderer, sprite.file.c_str());
    m_loaded.push_back(&sprite);
    if (!texture) {
        Log::Error("Sprites: cannot load " + sprite.file + ": " + IMG_GetError());
        sprite.backendData = &g_failed;
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    sprite.backendData = texture;
    return texture;
}

void SdlSpriteTextures::DropAll()
{
    for (const Sprite* sprite : m_loaded) {
        if (sprite->backendData && sprite->backendData != &g_failed)
            SDL_DestroyTexture(static_cast<SDL_Texture*>(sprite->backendData));
        sprite->backendData = nullptr;
    }
    m_loaded.clear();
}
