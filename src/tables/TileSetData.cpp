/*
 * Resolves the chosen position on each request, so Choose may run before any set is loaded.
 */
#include "tables/TileSetData.h"

const TileSet* TileSetData::Chosen() const
{
    if (tileSets.empty())
        return nullptr;
    // With two sets, positions 0 and 1 stand; -1 or 2 gives the first.
    const bool known = chosen >= 0 && chosen < static_cast<int>(tileSets.size());
    return &tileSets[known ? static_cast<std::size_t>(chosen) : 0];
}

const Sprite* TileSetData::GetSprite(TILE_TYPE kind) const
{
    const TileSet* chosenSet = Chosen();
    if (!chosenSet)
        return nullptr;
    const TileSet& set = *chosenSet;
    switch (kind) {
    case TILE_TYPE::GRAY:
        return set.sprite_gray;
    case TILE_TYPE::SHADOW:
        return set.sprite_shadow;
    default: {
        const int position = static_cast<int>(kind);
        // A set with five colours answers kinds 0 to 4 and gives null from 5 on.
        if (position < 0 || position >= static_cast<int>(set.array_tileSet.size()))
            return nullptr;
        return set.array_tileSet[static_cast<std::size_t>(position)];
    }
    }
}
