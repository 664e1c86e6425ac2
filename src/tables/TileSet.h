#pragma once

#include "platform/base/Sprite.h"

#include <string>
#include <vector>

// One tile sprite set, read from a data asset under "Table/TileSet". The
// sprites are null when the art has not been built; the views cope with
// that, the rules never look at them.
struct TileSet {
    std::string name;                         // resource path of the asset
    std::vector<const Sprite*> array_tileSet; // colour sprites by colour kind
    const Sprite* sprite_shadow = nullptr;
    const Sprite* sprite_gray = nullptr;
    const Sprite* sprite_special = nullptr;   // carried by the asset, read by nothing

    // The resource paths the asset names, kept so the checker can report a
    // sprite that is named but not built.
    std::vector<std::string> tilePaths;
    std::string shadowPath;
    std::string grayPath;
    std::string specialPath;
};
