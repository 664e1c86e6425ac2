#pragma once

#include "platform/engine/Component.h"

class ImageNumber;
class Node;

// The score of an emptied board. Its scene animation plays when the effect
// is activated and calls EndAnimation at its end.
class EffectMapClear : public Component {
public:
    static constexpr float kPlusGap = 8.0f;

    // Set in the scene.
    Node* m_trans_plus = nullptr;
    ImageNumber* m_img_num_score = nullptr;

    void Init();
    void ShowMapClear(int score);
    void EndAnimation();

    void OnEnable() override;

private:
    bool m_bound = false;
};
