#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Component.h"

class Node;

// An on/off switch. A click flips isOn and raises onValueChanged; the
// graphic (a check mark) is shown while on.
class Toggle : public Component {
public:
    Event<bool> onValueChanged;
    bool interactable = true;
    Node* graphic = nullptr;

    bool IsOn() const { return m_isOn; }
    enum class Notify { Yes, No };
    void SetIsOn(bool on, Notify notify = Notify::Yes);

    bool HandlesPointer() const override { return interactable; }
    bool IsTapTarget() const override { return interactable; }
    void OnPointerClick(const PointerEvent&) override;
    void OnEnable() override;

private:
    void Refresh();
    bool m_isOn = false;
};
