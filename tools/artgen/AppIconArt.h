#pragma once

#include "Image.h"

#include <string>

namespace art {

// The home-screen icon of the page: four of the game's blocks in a square
// on the night-blue of the board, at `size` pixels. Maskable: the picture
// runs to every edge and the blocks keep inside the middle 80 % circle that
// a launcher's mask leaves; otherwise the square has rounded corners.
Image AppIcon(int size, bool maskable);

// Writes the page's icons into `folder`: icon-192.png, icon-512.png,
// icon-maskable-512.png, apple-touch-icon.png (180) and favicon.png (32).
bool WriteAppIcons(const std::string& folder);

} // namespace art
