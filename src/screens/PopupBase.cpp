/*
 * Runs the shown and hidden halves of a popup's life around the derived class's hooks.
 * Subscriptions gathered while it is shown are held in one list and dropped together on hiding, so
 * reopening cannot leave a button bound twice.
 */
#include "screens/PopupBase.h"

#include "platform/base/Log.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Button.h"
#include "record/DataManager.h"
#include "screens/UIManager.h"

void PopupBase::Close()
{
    if (UIManager* manager = UIManager::Instance())
        manager->ClosePopup(this);
}

bool PopupBase::IsShown() const { return GetNode() && GetNode()->ActiveInHierarchy(); }

void PopupBase::FindRoot()
{
    // Awake and OnEnable both come here; a root already found or set from outside is kept.
    if (m_trans_root)
        return;
    Node* node = GetNode();
    for (std::size_t i = 0; i < node->ChildCount(); ++i) {
        if (node->GetChild(i)->Name() == "Root") {
            m_trans_root = node->GetChild(i);
            return;
        }
    }
    Log::Error("Popup " + node->Name() + " has no child named Root");
}

void PopupBase::Awake() { FindRoot(); }

void PopupBase::ApplyRootRestScale()
{
    if (m_root_rest_scale && m_trans_root)
        m_trans_root->localScale = { *m_root_rest_scale, *m_root_rest_scale, 1.0f };
}

void PopupBase::Start() { ApplyRootRestScale(); }

void PopupBase::OnEnable()
{
    FindRoot();
    if (m_follows_language)
        Keep(DataManager::Instance().event_change_language.Subscribe([this] { SetLanguage(); }));
    // Comes before SetLanguage(), so texts can depend on what OnShow() has prepared.
    OnShow();
    if (m_follows_language)
        SetLanguage();
}

void PopupBase::OnDisable()
{
    OnHide();
    // Reset in place: a handler may still be running inside a dispatch.
    for (Subscription& subscription : m_shown_subscriptions)
        subscription.Reset();
    m_shown_subscriptions.clear();
    // An opening animation may have left the body at full size; putting it back, to 0.6 for
    // example, makes the next opening start small.
    ApplyRootRestScale();
}

void PopupBase::Bind(Button* button, std::function<void()> handler)
{
    // A button left out of the scene costs only its own click; the popup still opens with the
    // others bound.
    if (!button) {
        Log::Error("Popup " + GetNode()->Name() + ": a button to bind is not set");
        return;
    }
    Keep(button->onClick.Subscribe(std::move(handler)));
}

void PopupBase::Keep(Subscription subscription) { m_shown_subscriptions.push_back(std::move(subscription)); }

void PopupBase::OpenQuitPopup()
{
    if (UIManager* manager = UIManager::Instance())
        manager->OpenPopup(POPUP_TYPE::POPUP_QUIT);
}
