#include "feedback/EffectCombo.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Node.h"
#include "ui/ImageNumber.h"

void EffectCombo::Init()
{
    if (m_img_number)
        m_img_number->Init();
}

void EffectCombo::OnEnable()
{
    // The handler is registered on the first activation, whatever order the
    // scene added the animator and this component in: animation events fire
    // only when the clip advances, after every OnEnable of the node has run.
    if (m_bound)
        return;
    if (Animator* animator = GetNode()->GetComponent<Animator>()) {
        animator->SetEventHandler("EndAnimation", [this] { EndAnimation(); });
        m_bound = true;
    }
}

void EffectCombo::ShowCombo(int comboCount)
{
    if (comboCount <= 1)
        return;
    // Activating an inactive effect starts its animation; an effect still
    // playing keeps its animation and only changes its number.
    GetNode()->SetActive(true);
    if (m_img_number)
        m_img_number->SetNumber(comboCount - 1);
}

void EffectCombo::EndAnimation() { GetNode()->SetActive(false); }
