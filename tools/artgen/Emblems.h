#pragma once

#include "Font.h"
#include "Image.h"

namespace art {

// Small emblems shared by the top bar, the missions, the shop and the
// result screen, drawn at any size.
Image Coin(int size);
// The score reward: a gold-rimmed blue star badge.
Image ScoreStar(int size);
// The multiplier reward: a round badge with "x" and, when value > 0, the
// value ("x2").
Image MultiplierBadge(Font& font, int size, int value);

} // namespace art
