#pragma once

#include "platform/engine/Component.h"

// Gives the game-services client its frames: the manager is a plain object,
// so this component on a persistent node pumps it once per frame.
class GameServicesPump : public Component {
public:
    void Update() override;
    void OnDestroy() override;
};
