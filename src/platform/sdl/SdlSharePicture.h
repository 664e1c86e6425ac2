#pragma once

#include "platform/base/Device.h"

struct SDL_Surface;
class SdlFonts;

// Draws the picture a player shares: the game's logo over its name, the
// final board as it stood, and the score line, on the game's night blue,
// 1080 pixels wide (a phone's share sheet shows it whole). Works without a
// window or a renderer, so the page and the desktop make the same picture.
namespace SdlSharePicture {

inline constexpr int kWidth = 1080;
inline constexpr int kHeight = 1350;

// A new surface (the caller frees it), or nullptr with the reason in error.
SDL_Surface* Compose(const SharePicture& picture, SdlFonts& fonts, std::string& error);

} // namespace SdlSharePicture
