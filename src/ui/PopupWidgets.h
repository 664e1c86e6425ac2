#pragma once

#include "ui/StartupWidgets.h"

#include "platform/Math.h"
#include "platform/Text.h"

#include <string>
#include <string_view>

class Button;
class Image;
class LocalizedText;
class Node;

// Builders shared by the menu popups (continue offer, result, options,
// quit, shop), so that each popup's layout reads as a list of widgets and
// places, and all of them share one look: a bevelled panel under a ribbon,
// dark insets for values, rounded buttons with shadowed captions.
namespace PopupWidgets {

// Palette of the popups.
inline constexpr Color kGold = Color::Hex(0xffd46b);
inline constexpr Color kPale = Color::Hex(0xbfd0ff);
inline constexpr Color kShadow = Color::Hex(0x000000, 0.45f);

struct TextStyle {
    float fontSize = 28.0f;
    Color color = Color::White();
    Text::Align align = Text::Align::Center;
    bool wrap = false;
    bool bold = false;
    float outline = 0.0f;
};

// A centred style in one line: size, colour, bold, outline.
inline TextStyle Style(float fontSize, Color color = Color::White(), bool bold = false, float outline = 0.0f)
{
    TextStyle style;
    style.fontSize = fontSize;
    style.color = color;
    style.bold = bold;
    style.outline = outline;
    return style;
}

// Plain nodes and images (ignoring the pointer; a zero size takes the
// sprite's own) are built the same way on every screen.
using StartupWidgets::AddImage;
using StartupWidgets::AddNode;

// A nine-slice image stretched to any size without blurring its corners.
Image* AddSliced(Node* parent, const std::string& name, std::string_view sprite, Vector2 position, Vector2 size,
    float border);

// Texts shrink to fit their rect when a language writes them longer.
Text* AddText(Node* parent, const std::string& name, Vector2 position, Vector2 size, const TextStyle& style);
// A text that shows a language-table key and follows language changes.
Text* AddLabel(Node* parent, const std::string& name, std::string_view key, Vector2 position, Vector2 size,
    const TextStyle& style);

Button* AddButton(Node* parent, const std::string& name, std::string_view sprite, Vector2 position,
    Vector2 size = {});
// The caption of a wide or small button, with a shadowed outline; the key
// may be empty when the popup fills the text itself.
Text* AddButtonCaption(Button* button, std::string_view key, float fontSize = 36.0f, float offsetX = 0.0f);
// A white pictogram laid on a button ("Sprites/Icons/...").
Image* AddButtonIcon(Button* button, std::string_view icon, Vector2 position, float size = 56.0f);

// A popup body: the popup's node (inactive, to be opened by the popup
// manager) carrying an opening animation, and its "Root" with a panel of
// the given size. Returns the Root; the popup node is its parent.
Node* CreatePopupBody(Node* parent, const std::string& name, Vector2 panelSize);

// The ribbon across the top of a panel with the popup's title on it.
Text* AddRibbon(Node* root, std::string_view ribbonSprite, std::string_view titleKey, float y);

} // namespace PopupWidgets
