/*
 * Resolves sprite paths through Resources and copies sprite pixel sizes to the node; without
 * sprite or node, nothing changes.
 */
#include "platform/engine/Image.h"

#include "platform/base/Resources.h"
#include "platform/base/Sprite.h"
#include "platform/engine/Node.h"

void Image::SetSprite(std::string_view path) { sprite = Resources::GetSprite(path); }

void Image::SetNativeSize()
{
    if (sprite && GetNode())
        GetNode()->size = { static_cast<float>(sprite->width), static_cast<float>(sprite->height) };
}
