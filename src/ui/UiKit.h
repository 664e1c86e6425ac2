#pragma once

#include "platform/base/Math.h"
#include "platform/engine/Text.h"

#include <initializer_list>
#include <string>
#include <string_view>

class Button;
class Image;
class Node;
class Toggle;

// The one widget kit every screen, popup and overlay is built with, so each
// layout reads as a list of widgets and places and all of them share one
// look: bevelled panels under ribbons, dark insets for values, rounded
// buttons with shadowed captions. A text placed in a rect shrinks to fit it
// in every language, down to a floor (then it wraps, or the log names it).
namespace UiKit {

inline constexpr Vector2 kCanvas { 720.0f, 1280.0f };

// Palette shared by the popups and screens.
inline constexpr Color kGold = Color::Hex(0xffd46b);
inline constexpr Color kPale = Color::Hex(0xbfd0ff);
inline constexpr Color kShadow = Color::Hex(0x000000, 0.45f);
// The outline of a white label on a light picture (a button, a ribbon):
// dark enough that the label reads at 3:1 against it.
inline constexpr Color kLabelEdge = Color::Hex(0x000000, 0.8f);
// Its width: at least two pixels on a phone 360 pixels wide.
inline constexpr float kLabelOutline = 4.0f;

// The text of a language-table key in the current language.
std::string Tr(std::string_view key);

Node* AddNode(Node* parent, const std::string& name, Vector2 position = {}, Vector2 size = {});

// An image that ignores the pointer; a zero size takes the sprite's own
// size. An empty sprite path gives a plain rectangle in the colour (a flat
// panel, a cover).
Image* AddImage(Node* parent, const std::string& name, std::string_view sprite, Vector2 position,
    Vector2 size = {}, Color color = Color::White());
// A nine-slice image stretched to any size without blurring its corners.
Image* AddSliced(Node* parent, const std::string& name, std::string_view sprite, Vector2 position, Vector2 size,
    float border);
// The bevelled popup panel and the dark inset that holds values and lines.
Image* AddPanel(Node* parent, const std::string& name, Vector2 position, Vector2 size);
Image* AddInset(Node* parent, const std::string& name, Vector2 position, Vector2 size);

// How a text that is too long for its rect is kept inside it.
enum class Fit : unsigned char {
    Shrink, // smaller, down to the floor; then it wraps, or the log names it
    None,   // drawn as it is: scrolling content, measured texts
};

struct TextStyle {
    float fontSize = 28.0f;
    Color color = Color::White();
    Text::Align align = Text::Align::Center;
    Text::VAlign valign = Text::VAlign::Middle;
    bool wrap = false;
    bool bold = false;
    float outline = 0.0f;
    Color outlineColor = kShadow;
    Fit fit = Fit::Shrink;
    // The smallest size a shrinking text may take; 0: half its size, and
    // never under 14.
    float smallestSize = 0.0f;

    TextStyle Aligned(Text::Align a) const
    {
        TextStyle copy = *this;
        copy.align = a;
        return copy;
    }
};

// A centred style in one line: size, colour, bold, outline.
TextStyle Style(float fontSize, Color color = Color::White(), bool bold = false, float outline = 0.0f);

// A text in a rect; it shrinks to fit unless the style says otherwise.
Text* AddText(Node* parent, const std::string& name, std::string text, Vector2 position, Vector2 size,
    const TextStyle& style = {});
// The width a one-line text is drawn at: the backends measure the regular
// face, bold runs about a tenth wider and the outline adds its width.
float DrawnWidth(const Text& text);

// Texts that play one role on a screen (the buttons of a popup, the rows of
// a list) are drawn at one size: the smallest any of them needs to fit.
void SameSize(std::initializer_list<Text*> texts);

// A text that shows a language-table key and follows language changes.
Text* AddLabel(Node* parent, const std::string& name, std::string_view key, Vector2 position, Vector2 size,
    const TextStyle& style = {});

// A button drawn with a sprite; a zero size takes the sprite's own. An
// empty sprite path gives a flat button in the colour.
Button* AddButton(Node* parent, const std::string& name, std::string_view sprite, Vector2 position,
    Vector2 size = {}, Color color = Color::White());
// Makes an image already placed (a panel, an inset, a list line) a button:
// it takes the pointer and answers a press.
Button* MakeButton(Image* face);
// An invisible button over a rect (a link, a whole line).
Button* AddHitArea(Node* parent, const std::string& name, Vector2 position, Vector2 size);
// The caption of a button, with a shadowed outline, from a language key;
// an empty key leaves the text to the screen. offsetX moves it aside for
// an icon.
Text* AddButtonCaption(Button* button, std::string_view key, float fontSize = 36.0f, float offsetX = 0.0f);
// A white pictogram laid on a button ("Sprites/Icons/...").
Image* AddButtonIcon(Button* button, std::string_view icon, Vector2 position, float size = 56.0f);

// A check-box toggle with a label to its right; the whole row answers the
// touch, as players expect of a consent line.
Toggle* AddCheckRow(Node* parent, const std::string& name, std::string_view labelKey, Vector2 position, float width,
    float labelFontSize = 24.0f);
// A check box whose mark (returned) shows while an option is on.
Node* AddCheckBox(Node* parent, Vector2 position, float size = 60.0f);
// A check box that is itself the toggle: the box takes the touch and its
// mark, the child "Check", is the toggle's graphic. Empty sprite paths give
// plain rects for the caller to dress.
Toggle* AddToggle(Node* parent, const std::string& name, Vector2 position, Vector2 size,
    std::string_view boxSprite = "Sprites/UI/Toggles/checkbox",
    std::string_view markSprite = "Sprites/UI/Toggles/check_mark");

// The ribbon across the top of a panel with a title on it.
Text* AddRibbon(Node* parent, std::string_view ribbonSprite, std::string_view titleKey, float y,
    float titleWidth = 380.0f);

// A rect that takes every press over it without answering one itself: a
// cover that keeps touches from what lies beneath, or a touch area whose
// presses go up to a handler on its parent. Clear unless given a colour.
Image* AddCover(Node* parent, const std::string& name, Vector2 position, Vector2 size,
    Color color = Color::Clear());

// A popup body: the popup's node (inactive, to be opened by the popup
// manager) carrying an opening animation, and its "Root" with a panel of
// the given size. Returns the Root; the popup node is its parent.
Node* CreatePopupBody(Node* parent, const std::string& name, Vector2 panelSize);

// A full-screen layer over everything, under the persistent root, that
// takes every press so the game underneath cannot be touched while it is
// shown (the local ad and sign-in screens). nullptr without an engine.
Node* CreateLayer(const std::string& name, Color backdrop);

} // namespace UiKit
