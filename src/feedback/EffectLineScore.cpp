/*
 * Shows one score in one of three layouts, holds it opaque, fades it and reports completion so its
 * owner can reuse it. ShowEffect picks the layout, sets the number, places the plus sign beside it
 * and starts the matching fade. The m_showing flag spans a show from start to hand-back and makes
 * the completion callback fire once per show.
 */
#include "feedback/EffectLineScore.h"

#include "platform/base/Log.h"
#include "platform/base/Sprite.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "ui/ImageNumber.h"

void EffectLineScore::Init()
{
    if (m_img_num_score)
        m_img_num_score->Init();
    if (m_img_num_one_line)
        m_img_num_one_line->Init();
}

void EffectLineScore::SetOnComplete(std::function<void(EffectLineScore*)> onComplete)
{
    m_onComplete = std::move(onComplete);
}

void EffectLineScore::PlacePlus(ImageNumber* number, Node* plus)
{
    if (!number || !plus)
        return;
    // Takes the number as centred on x = 0: a width of 100 puts the plus at -50 - 8 = -58. Call it
    // after SetNumber, since the width depends on the digits.
    const float w = number->GetTotalWitdh();
    plus->localPosition = Vector3 { -w / 2.0f - kPlusGap, 0.0f, 0.0f };
}

void EffectLineScore::ShowEffect(SCORE_EFFECT_TYPE type, int score)
{
    const int kind = static_cast<int>(type);
    // A captioned kind is also its index in m_sprite_text, so the values 0 to 7 of the enum and
    // the order of the sprites must agree.
    const bool captioned = kind >= 0 && kind < kCaptionCount;
    if (type != SCORE_EFFECT_TYPE::NO_LINE && type != SCORE_EFFECT_TYPE::ONE_LINE && !captioned) {
        // No kind outside the table has a presentation; the effect goes
        // straight back so that it is not lost to the pool.
        Log::Error("EffectLineScore: no presentation for kind " + std::to_string(kind));
        // OnCompleteAnimation ignores an effect that is not showing, so the flag must be set for
        // the hand-back to happen.
        m_showing = true;
        OnCompleteAnimation();
        return;
    }
    // An older fade would otherwise keep changing the alpha of this show and complete it too
    // early.
    StopRoutine(m_routine_fade);
    m_showing = true;

    const bool oneLine = type == SCORE_EFFECT_TYPE::ONE_LINE;
    if (m_img_text)
        m_img_text->GetNode()->SetActive(captioned);
    if (obj_score_one_line)
        obj_score_one_line->SetActive(oneLine);
    if (m_trans_score)
        m_trans_score->SetActive(!oneLine);

    if (oneLine) {
        if (m_img_num_one_line)
            m_img_num_one_line->SetNumber(score);
        PlacePlus(m_img_num_one_line, m_trans_plus_one_line);
        m_routine_fade = StartRoutine(ChangeAlphaOneLine());
        return;
    }

    float scoreY = 0.0f;
    if (captioned && m_img_text) {
        m_img_text->sprite = m_sprite_text[static_cast<std::size_t>(kind)];
        m_img_text->SetNativeSize();
        // Read after SetNativeSize, because the height follows the new sprite: a caption 60 high
        // puts the score at 60 + 40 = 100. Without a caption it stays at 0.
        scoreY = m_img_text->GetNode()->size.y + kScoreAboveCaption;
    }
    if (m_trans_score)
        m_trans_score->localPosition = Vector3 { 0.0f, scoreY, 0.0f };
    if (m_img_num_score)
        m_img_num_score->SetNumber(score);
    PlacePlus(m_img_num_score, m_trans_plus);
    m_routine_fade = StartRoutine(captioned ? ChangeAlphaMultiLine() : ChangeAlphaNoLine());
}

void EffectLineScore::OnCompleteAnimation()
{
    if (!m_showing)
        return;
    // Cleared before the callback, which may put the effect back into use at once.
    m_showing = false;
    if (m_onComplete)
        m_onComplete(this);
}

void EffectLineScore::SetGroupAlpha(Group group, float alpha)
{
    const Color color { 1.0f, 1.0f, 1.0f, alpha };
    switch (group) {
    case Group::OneLine:
        if (m_img_num_one_line)
            m_img_num_one_line->SetImageAlpha(alpha);
        if (m_img_plus_one_line)
            m_img_plus_one_line->color = color;
        break;
    case Group::MultiLine:
        if (m_img_text)
            m_img_text->color = color;
        // A captioned show also contains the score and plus of the plain layout, so they fade
        // together.
        [[fallthrough]];
    case Group::NoLine:
        if (m_img_num_score)
            m_img_num_score->SetImageAlpha(alpha);
        if (m_img_plus)
            m_img_plus->color = color;
        break;
    }
}

Routine EffectLineScore::ChangeAlphaNoLine() { return Fade(Group::NoLine); }
Routine EffectLineScore::ChangeAlphaOneLine() { return Fade(Group::OneLine); }
Routine EffectLineScore::ChangeAlphaMultiLine() { return Fade(Group::MultiLine); }

Routine EffectLineScore::Fade(Group group)
{
    // A reused effect still has the alpha its last fade ended with.
    SetGroupAlpha(group, 1.0f);
    co_await Seconds { kHoldSeconds };
    float a = 1.0f;
    while (a > 0.0f) {
        // At 2.5 per second the fade takes 0.4 seconds, which with the hold makes a show of about
        // 0.9 seconds.
        a -= kFadeRate * Time::DeltaTime();
        SetGroupAlpha(group, a);
        co_await NextFrame {};
    }
    OnCompleteAnimation();
}
