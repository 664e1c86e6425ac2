/*
 * Shows the pictures and the animated hand of one tutorial step at a time. The step in m_step
 * selects the entry in the per-step arrays, and StepIndex turns it into a checked index for the
 * other methods. Init connects the hands' focus callbacks to the swap between normal and focus
 * pictures, and SortTransform sets the drawing order.
 */
#include "tutorial/TutorialGuide.h"

#include "platform/engine/Node.h"
#include "tutorial/TutorialHand.h"

namespace {

void SetActive(Node* node, bool active)
{
    if (node)
        node->SetActive(active);
}

} // namespace

// Gives -1 for a step outside the arrays: with a count of 3, step 2 gives 2 and step 3 gives -1.
// ShowBlockImage then hides every picture, and the other callers do nothing.
int TutorialGuide::StepIndex() const
{
    const int index = static_cast<int>(m_step);
    return index >= 0 && index < TUTORIAL_STEP_COUNT ? index : -1;
}

void TutorialGuide::Init()
{
    for (TutorialHand* hand : m_tuto_hand) {
        if (!hand)
            continue;
        // The callbacks read m_step when they fire, not when they are set here.
        hand->SetActions([this] { OnFocusIn(); }, [this] { OnFocusOut(); });
        hand->CloseGuide();
    }
}

void TutorialGuide::ChangeTutorialStep(TUTORIAL_STEP step)
{
    m_step = step;
    ShowBlockImage();
}

void TutorialGuide::ShowBlockImage()
{
    const int current = StepIndex();
    for (int i = 0; i < TUTORIAL_STEP_COUNT; ++i) {
        SetActive(m_obj_block[static_cast<std::size_t>(i)], i == current);
        SetActive(m_obj_blank[static_cast<std::size_t>(i)], i == current);
    }
}

void TutorialGuide::ShowGuide()
{
    const int current = StepIndex();
    if (current >= 0 && m_tuto_hand[static_cast<std::size_t>(current)])
        m_tuto_hand[static_cast<std::size_t>(current)]->ShowGuide();
}

void TutorialGuide::CloseGuide()
{
    const int current = StepIndex();
    if (current >= 0 && m_tuto_hand[static_cast<std::size_t>(current)])
        m_tuto_hand[static_cast<std::size_t>(current)]->CloseGuide();
}

void TutorialGuide::SortTransform(Node* slots, Node* blocks)
{
    // Slots move under the guide but keep their place on screen. Positions 0, 1, 2 and 4 are set
    // on the guide's parts, 3 among the dragging container's own siblings.
    Node* self = GetNode();
    if (slots)
        slots->SetParent(self, Node::KeepWorld::Yes);
    if (m_trans_blocks)
        m_trans_blocks->SetSiblingIndex(0);
    if (m_trans_blanks)
        m_trans_blanks->SetSiblingIndex(1);
    if (slots)
        slots->SetSiblingIndex(2);
    // The dragging container stays beside the guide and is moved past it,
    // so a dragged block is drawn over the hand and every picture.
    if (blocks)
        blocks->SetSiblingIndex(3);
    if (m_trans_hand)
        m_trans_hand->SetSiblingIndex(4);
}

void TutorialGuide::OnFocusIn()
{
    const int current = StepIndex();
    if (current < 0)
        return;
    SetActive(m_obj_blocks_normal[static_cast<std::size_t>(current)], false);
    SetActive(m_obj_blocks_focus[static_cast<std::size_t>(current)], true);
}

void TutorialGuide::OnFocusOut()
{
    const int current = StepIndex();
    if (current < 0)
        return;
    SetActive(m_obj_blocks_normal[static_cast<std::size_t>(current)], true);
    SetActive(m_obj_blocks_focus[static_cast<std::size_t>(current)], false);
}
