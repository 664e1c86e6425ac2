#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Component.h"

// A click target: onClick fires when the pointer goes down and up on the
// same button. While held the button shrinks a little, as players expect.
class Button : public Component {
public:
    EventVoid onClick;
    bool interactable = true;
    float pressedScale = 0.94f;

    bool HandlesPointer() const override { return interactable; }
    bool IsTapTarget() const override { return interactable; }
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;
    void OnDisable() override;

    // Fires the click as if the player had pressed the button.
    void Click();

private:
    void Release();
    bool m_pressed = false;
    Vector3 m_restScale;
};
