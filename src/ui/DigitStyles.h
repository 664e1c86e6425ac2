#pragma once

#include "platform/base/Math.h"
#include "ui/NumberAlignment.h"

#include <string>

class ImageNumber;
class Image;
class Node;

// The three digit sprite sets and the numbers drawn with them.
enum class DigitStyle {
    Score,  // the top bar's score: white, 40 x 56
    Gold,   // gold and small counters: gold, 30 x 42
    Effect, // line scores, combo and board clear: big and warm, 56 x 78
};

namespace DigitStyles {

// The sprite folder of a style ("Sprites/Digits/Score").
std::string Folder(DigitStyle style);
// The size of one digit cell and the gap that sets the digits of a style
// as a word (the glyphs are centred in cells wider than themselves).
Vector2 DigitSize(DigitStyle style);
float DigitGap(DigitStyle style);

// An ImageNumber node with the style's ten digit sprites, size and gap.
// The caller calls Init on it (the effects and the top bar do so in their
// own Init), as every ImageNumber needs once.
ImageNumber* AddImageNumber(Node* parent, const std::string& name, DigitStyle style, NUMBER_ALIGNMENT alignment,
    Vector2 position = {}, float scale = 1.0f);

// A sign of the style ("plus", "comma", "x") as an image in a digit cell.
Image* AddSign(Node* parent, const std::string& name, DigitStyle style, const std::string& sign, Vector2 position = {},
    float scale = 1.0f);

} // namespace DigitStyles
