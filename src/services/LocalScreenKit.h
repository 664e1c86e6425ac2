#pragma once

#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/Text.h"

#include <string>
#include <string_view>

class Button;
class Node;

// Small builders for the screens the local services draw over the game
// (the test advertisement, the leaderboard, the achievements). They stand
// in for the screens a phone SDK draws itself, so they are plain and
// English, like an SDK's test screens.
namespace LocalScreenKit {

// A layer over everything under the persistent root. It takes every press,
// so the game underneath cannot be touched while it is shown.
Node* CreateLayer(const std::string& name, Color backdrop);

// An image; an empty sprite path draws a plain rectangle of the colour.
Image* CreateImage(Node* parent, const std::string& name, std::string_view sprite, Vector2 position, Vector2 size,
    Color color = Color::White());
// A nine-sliced popup panel.
Image* CreatePanel(Node* parent, const std::string& name, Vector2 position, Vector2 size);
Text* CreateText(Node* parent, const std::string& name, const std::string& text, float fontSize, Vector2 position,
    Vector2 size, Color color = Color::White(), Text::Align alignment = Text::Align::Center);
// A button with its sprite and an optional label on it.
Button* CreateButton(Node* parent, const std::string& name, std::string_view sprite, Vector2 position, Vector2 size,
    const std::string& label = "");

// 1234567 -> "1,234,567".
std::string Grouped(long long value);

} // namespace LocalScreenKit
