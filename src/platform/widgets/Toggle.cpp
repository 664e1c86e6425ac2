/*
 * Clicks and callers change the state through SetIsOn, which updates the graphic before listeners
 * run.
 */
#include "platform/widgets/Toggle.h"

#include "platform/engine/Node.h"

void Toggle::SetIsOn(bool on, Notify notify)
{
    if (m_isOn == on) {
        // An unchanged value raises no event, but the graphic is still synced.
        Refresh();
        return;
    }
    m_isOn = on;
    Refresh();
    if (notify == Notify::Yes)
        onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEvent&)
{
    if (interactable)
        SetIsOn(!m_isOn);
}

void Toggle::OnEnable() { Refresh(); }

void Toggle::Refresh()
{
    if (graphic)
        graphic->SetActive(m_isOn);
}
