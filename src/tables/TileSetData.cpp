#include "tables/TileSetData.h"

const Sprite* TileSetData::GetSprite(TILE_TYPE kind) const
{
    if (tileSets.empty())
        return nullptr;
    const TileSet& set = tileSets.front();
    switch (kind) {
    case TILE_TYPE::GRAY:
        return set.sprite_gray;
    case TILE_TYPE::SHADOW:
        return set.sprite_shadow;
    default: {
        const int position = static_cast<int>(kind);
        if (position < 0 || position >= static_cast<int>(set.array_tileSet.size()))
            return nullptr;
        return set.array_tileSet[static_cast<std::size_t>(position)];
    }
    }
}
