#pragma once

#include "platform/engine/Component.h"

// Multiplies the alpha of everything drawn under its node and can make the
// whole subtree ignore the pointer (a fading popup, a disabled panel).
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool blocksRaycasts = true;
};
