#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Component.h"

class Button;
class Node;
class Toggle;

// The European privacy screen. The first page asks for consent with a
// toggle and links the privacy policy; OK without consent turns to the
// second page, which explains what declining means: Yes goes back to the
// first page, No records the answer and goes on without consent.
class TermsEU : public Component {
public:
    static constexpr const char* NEXT_SCENE = "Main";

    // Scene-set.
    Node* m_objFirstContents = nullptr;
    Node* m_objSecondContents = nullptr;
    Toggle* m_toggleAccept = nullptr;
    Button* m_btnPolicy = nullptr;
    Button* m_btnOK = nullptr;
    Button* m_btnYes = nullptr;
    Button* m_btnNo = nullptr;

    bool m_isAccept = false;

    void OnEnable() override;
    void OnDisable() override;

    void OnToggleAccept(bool isOn);
    void OnClickPolicy();
    void OnClickOK();
    void OnClickYes();
    void OnClickNo();

private:
    void ShowPage(bool first);
    void Finish();

    Subscription m_bindAccept;
    Subscription m_bindPolicy;
    Subscription m_bindOK;
    Subscription m_bindYes;
    Subscription m_bindNo;
    bool m_finished = false;
};
