#pragma once

#include "platform/Math.h"
#include "platform/Text.h"

#include <string>
#include <string_view>

class Button;
class Image;
class Node;
class Toggle;

// Small builders shared by the start-up scenes (boot, intro, terms) and the
// title and daily popups, so each screen's layout reads as a list of
// widgets with their places.
namespace StartupWidgets {

inline constexpr Vector2 kCanvas { 720.0f, 1280.0f };

// The text of a language-table key in the current language.
std::string Tr(std::string_view key);

Node* AddNode(Node* parent, const std::string& name, Vector2 position = {}, Vector2 size = {});

// An image; a zero size takes the sprite's own size. An empty sprite path
// gives a plain rectangle in the colour (a flat panel, a cover).
Image* AddImage(Node* parent, const std::string& name, std::string_view sprite, Vector2 position,
    Vector2 size = {}, Color color = Color::White());

struct TextStyle {
    float fontSize = 28.0f;
    Color color = Color::White();
    Text::Align align = Text::Align::Center;
    Text::VAlign valign = Text::VAlign::Middle;
    bool wrap = false;
    bool bold = false;
    float outline = 0.0f;
    Color outlineColor = Color::Black().WithAlpha(0.45f);
};
Text* AddText(Node* parent, const std::string& name, std::string text, Vector2 position, Vector2 size,
    const TextStyle& style = {});

// A button drawn with a sprite; a label (optional) is laid over it.
Button* AddButton(Node* parent, const std::string& name, std::string_view sprite, Vector2 position,
    Vector2 size = {});
Text* AddButtonLabel(Button* button, std::string text, float fontSize = 36.0f);

// A check-box toggle with a label to its right; the whole row answers the
// touch, as players expect of a consent line.
Toggle* AddCheckRow(Node* parent, const std::string& name, std::string label, Vector2 position, float width,
    float labelFontSize = 24.0f);

} // namespace StartupWidgets
