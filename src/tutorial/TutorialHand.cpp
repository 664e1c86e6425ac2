#include "tutorial/TutorialHand.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Node.h"

void TutorialHand::SetActions(std::function<void()> onfocus_in, std::function<void()> onfocus_out)
{
    m_onfocus_in = std::move(onfocus_in);
    m_onfocus_out = std::move(onfocus_out);
}

void TutorialHand::Awake() { BindAnimator(); }

void TutorialHand::BindAnimator()
{
    // The hand's own animator names the operations at its key frames. Binding
    // again replaces the same three handlers, so it is safe at every showing.
    if (Animator* animator = GetNode()->GetComponent<Animator>()) {
        animator->SetEventHandler(EVENT_FOCUS_IN, [this] { FocusIn(); });
        animator->SetEventHandler(EVENT_FOCUS_OUT, [this] { FocusOut(); });
        animator->SetEventHandler(EVENT_END_ANIMATION, [this] { EndAnimation(); });
    }
}

void TutorialHand::ShowGuide()
{
    BindAnimator();
    GetNode()->SetActive(true);
}

void TutorialHand::CloseGuide() { GetNode()->SetActive(false); }

void TutorialHand::FocusIn()
{
    if (m_onfocus_in)
        m_onfocus_in();
}

void TutorialHand::FocusOut()
{
    if (m_onfocus_out)
        m_onfocus_out();
}

void TutorialHand::EndAnimation()
{
    if (m_onfocus_out)
        m_onfocus_out();
    CloseGuide();
}
