#pragma once

#include "platform/base/Math.h"
#include "platform/engine/Component.h"

#include <string_view>

struct Sprite;

// Draws a sprite tinted by a colour over the node's rect.
class Image : public Component {
public:
    enum class Type { Simple, Sliced, Filled };

    const Sprite* sprite = nullptr;
    Color color = Color::White();
    bool raycastTarget = true;
    Type type = Type::Simple;
    // Sliced: the untouched corner size, in sprite pixels (= design units).
    float border = 0.0f;
    // Filled: the share drawn from the left edge, 0..1.
    float fillAmount = 1.0f;

    void SetSprite(const Sprite* s) { sprite = s; }
    // By resource path; a missing sprite leaves the image empty (logged).
    void SetSprite(std::string_view path);
    // Sizes the node's rect to the sprite's pixel size.
    void SetNativeSize();
    void SetAlpha(float alpha) { color.a = alpha; }
};
