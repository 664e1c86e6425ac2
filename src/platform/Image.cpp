/*
 * Looks up an image's sprite by resource path and can size its node to the sprite's pixels.
 */
#include "platform/Image.h"

#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/Sprite.h"

void Image::SetSprite(std::string_view path) { sprite = Resources::GetSprite(path); }

void Image::SetNativeSize()
{
    if (sprite && GetNode())
        GetNode()->size = { static_cast<float>(sprite->width), static_cast<float>(sprite->height) };
}
