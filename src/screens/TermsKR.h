#pragma once

#include "platform/base/Event.h"
#include "platform/base/SystemLanguage.h"
#include "platform/engine/Component.h"

class Text;
class Toggle;

// The Korean terms screen: two consent toggles (terms of use, personal
// data) with their long texts. There is no confirm button: the moment both
// toggles are on, the answer is stored and the main scene loads.
class TermsKR : public Component {
public:
    static constexpr const char* TEXT_USED = "Table/Korea term";
    static constexpr const char* TEXT_PERSONAL = "Table/Korea personal";
    static constexpr float TEXT_WIDTH = 550.0f;
    static constexpr const char* NEXT_SCENE = "Main";

    // Scene-set.
    Toggle* m_toggleUsed = nullptr;
    Toggle* m_togglePersonal = nullptr;
    Text* m_textUsed = nullptr;
    Text* m_textPersonal = nullptr;

    bool m_agreeUsed = false;
    bool m_agreePersonal = false;

    void OnEnable() override;
    void OnDisable() override;

    void SetText();
    void OnClidkUsed(bool isOn);
    void OnClickPersonal(bool isOn);

private:
    Routine SetTextHeight();
    void CheckAccept();

    Subscription m_bindUsed;
    Subscription m_bindPersonal;
    bool m_accepted = false;
    SystemLanguage m_previousFont = SystemLanguage::English;
};
