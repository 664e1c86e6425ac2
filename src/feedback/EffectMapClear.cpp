/*
 * Shows the score for an emptied board by filling in the number and activating the node, which an
 * animation event later switches off again.
 */
#include "feedback/EffectMapClear.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Node.h"
#include "ui/ImageNumber.h"

void EffectMapClear::Init()
{
    if (m_img_num_score)
        m_img_num_score->Init();
}

void EffectMapClear::OnEnable()
{
    // Repeated activations must not register the handler again.
    if (m_bound)
        return;
    if (Animator* animator = GetNode()->GetComponent<Animator>()) {
        animator->SetEventHandler("EndAnimation", [this] { EndAnimation(); });
        m_bound = true;
    }
}

void EffectMapClear::ShowMapClear(int score)
{
    if (m_img_num_score) {
        // Set before the width is read: a number 120 wide puts the plus at -60 - 8 = -68.
        m_img_num_score->SetNumber(score);
        if (m_trans_plus)
            m_trans_plus->localPosition = Vector3 { -m_img_num_score->GetTotalWitdh() / 2.0f - kPlusGap, 0.0f, 0.0f };
    }
    GetNode()->SetActive(true);
}

void EffectMapClear::EndAnimation() { GetNode()->SetActive(false); }
