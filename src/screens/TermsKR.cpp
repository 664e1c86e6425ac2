#include "screens/TermsKR.h"

#include "platform/base/Log.h"
#include "platform/base/Resources.h"
#include "platform/engine/Node.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "platform/widgets/Toggle.h"
#include "screens/TermsManager.h"

namespace {

void Fill(Text* text, const char* resource)
{
    if (!text)
        return;
    std::optional<std::string> content = Resources::LoadText(resource);
    if (!content) {
        Log::Error(std::string("TermsKR: missing text ") + resource);
        content = std::string();
    }
    text->SetText(std::move(*content));
}

void FitHeight(Text* text, float width)
{
    if (!text)
        return;
    Node* node = text->GetNode();
    node->size.x = width;
    node->size.y = text->PreferredHeight();
}

} // namespace

void TermsKR::OnEnable()
{
    // Both texts are Korean whatever language the player chose, so the
    // screen needs the Korean face while it is shown.
    m_previousFont = Text::FontLanguage();
    Text::SetFontLanguage(SystemLanguage::Korean);
    if (m_toggleUsed)
        m_bindUsed = m_toggleUsed->onValueChanged.Subscribe([this](bool isOn) { OnClidkUsed(isOn); });
    if (m_togglePersonal)
        m_bindPersonal = m_togglePersonal->onValueChanged.Subscribe([this](bool isOn) { OnClickPersonal(isOn); });
    SetText();
}

void TermsKR::OnDisable()
{
    m_bindUsed.Reset();
    m_bindPersonal.Reset();
    Text::SetFontLanguage(m_previousFont);
}

void TermsKR::SetText()
{
    Fill(m_textUsed, TEXT_USED);
    Fill(m_textPersonal, TEXT_PERSONAL);
    StartRoutine(SetTextHeight());
}

Routine TermsKR::SetTextHeight()
{
    // The texts are measured one frame after they were set, when the
    // screen's layout has settled.
    co_await NextFrame {};
    FitHeight(m_textUsed, TEXT_WIDTH);
    FitHeight(m_textPersonal, TEXT_WIDTH);
}

void TermsKR::OnClidkUsed(bool isOn)
{
    m_agreeUsed = isOn;
    CheckAccept();
}

void TermsKR::OnClickPersonal(bool isOn)
{
    m_agreePersonal = isOn;
    CheckAccept();
}

void TermsKR::CheckAccept()
{
    if (!m_agreeUsed || !m_agreePersonal || m_accepted)
        return;
    // The scene changes at the end of the frame; a further tap in this
    // frame must not store or load twice.
    m_accepted = true;
    if (m_toggleUsed)
        m_toggleUsed->interactable = false;
    if (m_togglePersonal)
        m_togglePersonal->interactable = false;
    TermsManager::AcceptTermsKR();
    SceneManager::LoadScene(NEXT_SCENE);
}
