#pragma once

#include "platform/engine/Component.h"
#include "rules/ScoreEffectType.h"

#include <array>
#include <functional>

class Image;
class ImageNumber;
class Node;
struct Sprite;

// One floating score over the board: a plus sign and a number, with a
// caption for the kinds that have one. Pooled by EffectManager; the fade
// that ends every show hands the effect back through the completion callback.
class EffectLineScore : public Component {
public:
    static constexpr int kCaptionCount = 8;
    // How long the effect stays opaque, and how fast it fades afterwards.
    static constexpr float kHoldSeconds = 0.5f;
    static constexpr float kFadeRate = 2.5f;
    // Gap between the number's left edge and the plus sign's centre.
    static constexpr float kPlusGap = 8.0f;
    // Space between the caption's height and the score group above it.
    static constexpr float kScoreAboveCaption = 40.0f;

    // Set in the template.
    Image* m_img_text = nullptr;
    Node* m_trans_score = nullptr;
    Image* m_img_plus = nullptr;
    ImageNumber* m_img_num_score = nullptr;
    Node* m_trans_plus = nullptr;
    std::array<const Sprite*, kCaptionCount> m_sprite_text {};
    Node* obj_score_one_line = nullptr;
    Image* m_img_plus_one_line = nullptr;
    ImageNumber* m_img_num_one_line = nullptr;
    Node* m_trans_plus_one_line = nullptr;

    std::function<void(EffectLineScore*)> m_onComplete;

    void Init();
    void SetOnComplete(std::function<void(EffectLineScore*)> onComplete);
    void ShowEffect(SCORE_EFFECT_TYPE type, int score);
    // Hands the effect back once per show; a second call for the same show
    // (the fade already returned it) does nothing.
    void OnCompleteAnimation();
    bool IsShowing() const { return m_showing; }

    Routine ChangeAlphaNoLine();
    Routine ChangeAlphaOneLine();
    Routine ChangeAlphaMultiLine();

private:
    enum class Group { NoLine, OneLine, MultiLine };
    Routine Fade(Group group);
    void SetGroupAlpha(Group group, float alpha);
    void PlacePlus(ImageNumber* number, Node* plus);

    RoutineHandle m_routine_fade;
    bool m_showing = false;
};
