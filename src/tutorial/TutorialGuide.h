#pragma once

#include "platform/engine/Component.h"
#include "tutorial/TutorialStep.h"

#include <array>

class Node;
class TutorialHand;

// The guide overlay of the guided first game, built by the template
// "TutorialGuide": for each step a picture marking the block to take (plain
// and highlighted looks), a picture of the target cells on the board, and
// an animated hand showing the drag.
class TutorialGuide : public Component {
public:
    template <class T>
    using PerStep = std::array<T, TUTORIAL_STEP_COUNT>;

    // Set in the template.
    Node* m_trans_hand = nullptr;
    Node* m_trans_blocks = nullptr;
    Node* m_trans_blanks = nullptr;
    PerStep<TutorialHand*> m_tuto_hand {};
    PerStep<Node*> m_obj_block {};
    PerStep<Node*> m_obj_blank {};
    PerStep<Node*> m_obj_blocks_normal {};
    PerStep<Node*> m_obj_blocks_focus {};

    TUTORIAL_STEP m_step = TUTORIAL_STEP::FISRT_PUT_BLOCK;

    void Init();
    void ChangeTutorialStep(TUTORIAL_STEP step);
    void ShowBlockImage();
    void ShowGuide();
    void CloseGuide();
    // Puts the tutorial's slots under the guide and orders the layers, back
    // to front: block pictures, target pictures, slots with their blocks,
    // hands; the dragging container goes after the whole guide.
    void SortTransform(Node* slots, Node* blocks);
    void OnFocusIn();
    void OnFocusOut();

private:
    // The step as an index of the per-step arrays, or -1 after the end.
    int StepIndex() const;
};
