/*
 * Runs a two-page consent screen: enabling it shows the first page and subscribes the scene's
 * controls to the handlers, disabling it drops those subscriptions. OK with the toggle on and No
 * both end in Finish, which stores the same flag and requests the next scene, so that flag says
 * the question was answered, not that consent was given.
 */
#include "screens/TermsEU.h"

#include "platform/engine/Node.h"
#include "platform/engine/SceneManager.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Toggle.h"
#include "screens/GameLinks.h"
#include "screens/TermsManager.h"

void TermsEU::OnEnable()
{
    ShowPage(true);
    if (m_toggleAccept) {
        // Takes over the state the toggle already shows, so that OK pressed before any change is
        // judged by what the player sees.
        m_isAccept = m_toggleAccept->IsOn();
        m_bindAccept = m_toggleAccept->onValueChanged.Subscribe([this](bool isOn) { OnToggleAccept(isOn); });
    }
    if (m_btnPolicy)
        m_bindPolicy = m_btnPolicy->onClick.Subscribe([this] { OnClickPolicy(); });
    if (m_btnOK)
        m_bindOK = m_btnOK->onClick.Subscribe([this] { OnClickOK(); });
    if (m_btnYes)
        m_bindYes = m_btnYes->onClick.Subscribe([this] { OnClickYes(); });
    if (m_btnNo)
        m_bindNo = m_btnNo->onClick.Subscribe([this] { OnClickNo(); });
}

void TermsEU::OnDisable()
{
    m_bindAccept.Reset();
    m_bindPolicy.Reset();
    m_bindOK.Reset();
    m_bindYes.Reset();
    m_bindNo.Reset();
}

void TermsEU::OnToggleAccept(bool isOn) { m_isAccept = isOn; }

void TermsEU::OnClickPolicy() { GameLinks::Open(GameLinks::Instance().privacyPolicy, "the privacy policy"); }

void TermsEU::OnClickOK()
{
    if (m_isAccept)
        Finish();
    else
        ShowPage(false);
}

void TermsEU::OnClickYes() { ShowPage(true); }

// Declining is an answer too: the screen is not shown again.
void TermsEU::OnClickNo() { Finish(); }

void TermsEU::ShowPage(bool first)
{
    if (m_objFirstContents)
        m_objFirstContents->SetActive(first);
    if (m_objSecondContents)
        m_objSecondContents->SetActive(!first);
}

void TermsEU::Finish()
{
    // The scene changes at the end of the frame; one answer is enough.
    if (m_finished)
        return;
    // Stays set for the component's lifetime; enabling the screen again does not clear it.
    m_finished = true;
    TermsManager::AcceptTermsEU();
    SceneManager::LoadScene(NEXT_SCENE);
}
