#pragma once

#include "Font.h"
#include "Image.h"

#include <string>

namespace art {

// Light comes from the top left, as on every bevel, gloss and shadow of the
// game, so that all pictures agree when they meet on screen.
inline constexpr Vec2 kLightDirection { -0.6f, -0.8f };

struct BevelStyle {
    float width = 6;        // band width in pixels, measured inwards from the edge
    float strength = 0.5f;  // how far the band moves towards the light/dark colours
    float softness = 0.5f;  // 0: flat facets with a crisp inner edge, 1: rounded cushion
    Color light { 1, 1, 1, 1 };
    Color dark { 0, 0, 0, 1 };
};

// Shades the rim of a shape as if it were raised: the edge facing the light
// brightens, the opposite edge darkens.
void Bevel(Image& image, const Sdf& shape, const BevelStyle& style);

// A soft copy of `shape` under the picture: offset, blurred and tinted.
void DropShadow(Image& image, const Mask& shape, float dx, float dy, float blur, Color color);

// Darkens the inside of a shape along its edges, strongest on the edge
// facing the light, as if the shape were sunk into the surface.
void InnerShadow(Image& image, const Sdf& shape, float width, Color color);

struct TextStyle {
    Paint fill = paint::Solid({ 1, 1, 1, 1 });
    int outline = 0;                 // stroke width in pixels
    Color outlineColor { 0, 0, 0, 1 };
    int outer = 0;                   // a second stroke this much wider around the first
    Color outerColor { 1, 1, 1, 1 };
    float shadowDy = 0;              // drop shadow distance, straight down
    float shadowBlur = 0;
    Color shadowColor { 0, 0, 0, 0.5f };
    float gloss = 0;                 // opacity of a white sheen over the upper half
    float slant = 0;                 // horizontal lean of the letters (dx per pixel of height)
};

// Text laid out as masks: the fill and its stroke, trimmed to their ink with
// `pad` pixels around.
struct TextMasks {
    Mask fill;
    Mask stroke;
    Mask outer; // empty when the style has no second stroke
    // The outermost coverage (what a shadow follows).
    const Mask& Silhouette() const { return outer.Width() > 0 ? outer : stroke; }
};
TextMasks MakeText(Font& font, const std::string& utf8, int pixelSize, const TextStyle& style, int pad);

// Draws styled text centred on (cx, cy) (the centre of its ink), shrinking
// the size until the stroked text fits within maxWidth x maxHeight.
void DrawText(Image& image, Font& font, const std::string& utf8, Vec2 centre, int pixelSize, const TextStyle& style,
    float maxWidth = 1e9f, float maxHeight = 1e9f);

// The largest font size at which the text's outermost ink is at most
// `inkHeight` pixels tall.
int FitFontSize(Font& font, const std::string& utf8, const TextStyle& style, float inkHeight);

// Draws prepared text masks with their top-left corner at (x, y).
void DrawTextMasks(Image& image, const TextMasks& text, float x, float y, const TextStyle& style);

} // namespace art
