#pragma once

#include "platform/engine/Component.h"

#include <functional>

// The hammer that strikes the board when a finished game is continued. Its
// scene animation calls PlayEffectSound and RemoveBlocks at the strike and
// EndAnimation at its end.
class EffectHammer : public Component {
public:
    std::function<void()> m_onRestBlocks;

    // Restarts the animation from its beginning, even while it plays, and
    // keeps the callback for the strike.
    void ShowHammer(std::function<void()> onRestBlocks);
    void PlayEffectSound();
    void RemoveBlocks();
    void EndAnimation();

    void OnEnable() override;

private:
    bool m_bound = false;
};
