#include "AppIconArt.h"

#include "Mask.h"
#include "Paint.h"
#include "Palette.h"
#include "PngFile.h"
#include "Sdf.h"
#include "TileArt.h"

#include <cmath>
#include <filesystem>

namespace art {

Image AppIcon(int size, bool maskable)
{
    const float s = static_cast<float>(size);
    Image icon(size, size);
    // The background: the board's night blue, lighter at the top.
    const Paint sky = paint::Vertical(0, s, palette::kSkyTop, palette::kSkyBottom);
    if (maskable)
        icon.Fill(Mask(size, size, 1.0f), sky);
    else
        icon.Fill(sdf::RoundRect({ s * 0.5f, s * 0.5f }, s * 0.5f, s * 0.5f, s * 0.22f), sky);

    // Four blocks, two by two with a small gap. The square's diagonal stays
    // inside the safe circle (80 % of the width) on a maskable icon.
    const float share = maskable ? 0.52f : 0.64f;
    const float gap = s * share * 0.06f;
    const int tile = static_cast<int>(std::lround((s * share - gap) * 0.5f));
    const float span = static_cast<float>(2 * tile) + gap;
    const float left = (s - span) * 0.5f;
    const Color colours[4] = { palette::kTileColors[0], palette::kTileColors[3], palette::kTileColors[6], palette::kTileColors[8] };
    for (int i = 0; i < 4; ++i) {
        const int column = i % 2, row = i / 2;
        const float x = left + static_cast<float>(column) * (static_cast<float>(tile) + gap);
        const float y = left + static_cast<float>(row) * (static_cast<float>(tile) + gap);
        icon.Draw(ClassicTile(colours[i], tile), static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    }
    return icon;
}

bool WriteAppIcons(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    struct Icon {
        const char* name;
        int size;
        bool maskable;
    };
    // Apple's launcher rounds the corners itself and wants no transparency.
    const Icon icons[] = {
        { "icon-192.png", 192, false },
        { "icon-512.png", 512, false },
        { "icon-maskable-512.png", 512, true },
        { "apple-touch-icon.png", 180, true },
        { "favicon.png", 32, false },
    };
    bool ok = true;
    for (const Icon& icon : icons)
        ok = PngFile::Write(folder + "/" + icon.name, AppIcon(icon.size, icon.maskable)) && ok;
    return ok;
}

} // namespace art
