#pragma once

#include "platform/engine/Component.h"

// The boot scene's component. It sets the device options the whole run
// needs and hands over to the intro scene one frame later, so the first
// frame the player sees is drawn before any loading starts.
class Init : public Component {
public:
    static constexpr const char* NEXT_SCENE = "Intro";

    void Awake() override;
    void Start() override;

private:
    Routine LoadIntro();
};
