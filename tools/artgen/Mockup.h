#pragma once

#include "AssetCatalog.h"
#include "Font.h"

namespace art {

// Phone screens put together from the generated sprites (the game, the
// title, a result popup), so the sheet shows how the pieces look together.
// They are previews only; the real layouts belong to the scene builders.
class Mockup {
public:
    static Image GameScreen(const AssetCatalog& catalog, Font& font);
    static Image TitleScreen(const AssetCatalog& catalog, Font& font);
    static Image ResultScreen(const AssetCatalog& catalog, Font& font);
};

} // namespace art
