#pragma once

#include "Color.h"

#include <array>

namespace art::palette {

// The calm night-blue of the screens, the board and the panels.
inline const Color kSkyTop = Hex(0x22346e);
inline const Color kSkyBottom = Hex(0x0a1230);
inline const Color kBoard = Hex(0x0f1a3f);
inline const Color kBoardRim = Hex(0x2f4488);
inline const Color kCell = Hex(0x18275a);
inline const Color kCellDeep = Hex(0x111d45);
inline const Color kPanel = Hex(0x1d2c63);
inline const Color kPanelDeep = Hex(0x131f4b);
inline const Color kPanelRim = Hex(0x4a64b8);
inline const Color kInk = Hex(0x0a1030);      // outlines of text and icons
inline const Color kWhite = Hex(0xffffff);
inline const Color kGold = Hex(0xffc83a);
inline const Color kGoldLight = Hex(0xfff1a6);
inline const Color kGoldDeep = Hex(0xd9831c);
inline const Color kGoldInk = Hex(0x6b3a06);

// The eleven block colours of the classic tile set, in colour-kind order.
inline const std::array<Color, 11> kTileColors {
    Hex(0xee4441), // red
    Hex(0xff8a2a), // orange
    Hex(0xffd234), // yellow
    Hex(0x9ad83b), // lime
    Hex(0x2ec46f), // green
    Hex(0x1fcfc0), // teal
    Hex(0x3ab2ff), // sky
    Hex(0x3f63f2), // blue
    Hex(0x9656ee), // violet
    Hex(0xe04fd2), // magenta
    Hex(0xff7aa6), // pink
};

// Colours chosen to stay apart for the common kinds of colour blindness
// (they differ in lightness as well as hue); each also carries a mark.
inline const std::array<Color, 11> kAccessibleColors {
    Hex(0xd55e00), // vermilion
    Hex(0xe69f00), // orange
    Hex(0xf0e442), // yellow
    Hex(0x009e73), // bluish green
    Hex(0x56b4e9), // sky blue
    Hex(0x0072b2), // blue
    Hex(0xcc79a7), // reddish purple
    Hex(0xf2e6cf), // cream
    Hex(0x4b3aa6), // indigo
    Hex(0x9c2a5e), // wine
    Hex(0x44aa99), // teal
};

// Deep jewel tones for the gem tile set.
inline const std::array<Color, 11> kGemColors {
    Hex(0xd7263d), // ruby
    Hex(0xf46036), // fire opal
    Hex(0xf9c80e), // citrine
    Hex(0x8cc63f), // peridot
    Hex(0x10a96b), // emerald
    Hex(0x14b8a6), // tourmaline
    Hex(0x2d9cdb), // topaz blue
    Hex(0x2f4fd6), // sapphire
    Hex(0x7b3fe4), // amethyst
    Hex(0xc2389e), // rhodolite
    Hex(0xf78fb3), // rose quartz
};

} // namespace art::palette
