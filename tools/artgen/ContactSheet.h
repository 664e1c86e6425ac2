#pragma once

#include "AssetCatalog.h"
#include "Font.h"

#include <string>

namespace art {

// One page showing every sprite of the catalogue, grouped by folder, each on
// a checkerboard (so transparency shows) and labelled with its name and size.
class ContactSheet {
public:
    // Only sprites whose path starts with `filter` are shown; `zoom` enlarges
    // every picture (for looking closely at small ones).
    static Image Compose(const AssetCatalog& catalog, Font& font, const std::string& filter = "", float zoom = 1.0f,
        int pageWidth = 2400);
};

} // namespace art
