#pragma once

#include "platform/engine/Component.h"

class Image;
class ImageNumber;

// The combo counter shown over the board. Its scene animation plays when
// the effect is activated and calls EndAnimation at its end.
class EffectCombo : public Component {
public:
    // Set in the scene.
    Image* m_img_combo = nullptr;
    ImageNumber* m_img_number = nullptr;

    void Init();
    // Shows count - 1 for a combo count above 1 (the second removal in a
    // row shows 1); a count of 1 or less shows nothing.
    void ShowCombo(int comboCount);
    void EndAnimation();

    void OnEnable() override;

private:
    bool m_bound = false;
};
