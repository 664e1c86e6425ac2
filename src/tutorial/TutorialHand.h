#pragma once

#include "platform/engine/Component.h"

#include <functional>

// The animated hand of one tutorial step. What it plays is template data;
// the animation calls FocusIn, FocusOut and EndAnimation at its key frames
// (no code does), so the hand can highlight the step's block picture while
// it "holds" the block and lets go of it.
class TutorialHand : public Component {
public:
    static constexpr const char* EVENT_FOCUS_IN = "FocusIn";
    static constexpr const char* EVENT_FOCUS_OUT = "FocusOut";
    static constexpr const char* EVENT_END_ANIMATION = "EndAnimation";

    std::function<void()> m_onfocus_in;
    std::function<void()> m_onfocus_out;

    void SetActions(std::function<void()> onfocus_in, std::function<void()> onfocus_out);

    void ShowGuide();
    void CloseGuide();

    void FocusIn();
    void FocusOut();
    // The showing is over: the block picture returns to its plain look and
    // the hand hides until the guide shows it again.
    void EndAnimation();

    void Awake() override;

private:
    void BindAnimator();
};
