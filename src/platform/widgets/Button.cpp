/*
 * Scales the node while pressed, restores it on release or disable, and fires onClick
 * independently of that state.
 */
#include "platform/widgets/Button.h"

#include "platform/engine/Node.h"

void Button::OnPointerDown(const PointerEvent&)
{
    // A second press would otherwise save the already scaled size as the rest scale.
    if (m_pressed)
        return;
    m_pressed = true;
    m_restScale = GetNode()->localScale;
    GetNode()->localScale = m_restScale * pressedScale;
}

void Button::Release()
{
    if (!m_pressed)
        return;
    m_pressed = false;
    GetNode()->localScale = m_restScale;
}

void Button::OnPointerUp(const PointerEvent&) { Release(); }

void Button::OnDisable() { Release(); }

void Button::OnPointerClick(const PointerEvent&)
{
    if (interactable)
        onClick.Invoke();
}

void Button::Click()
{
    // Stricter than OnPointerClick: an inactive or disabled button ignores the call too.
    if (interactable && IsActiveAndEnabled())
        onClick.Invoke();
}
