#include "screens/UIManager.h"

#include "game/GameManager.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "record/DataManager.h"
#include "screens/FadeInOut.h"
#include "screens/PopupBase.h"

#include <algorithm>
#include <string>

UIManager* UIManager::Instance()
{
    Engine* engine = Engine::Current();
    if (!engine)
        return nullptr;
    if (UIManager* found = engine->FindObjectOfType<UIManager>())
        return found;
    return Node::Create("UIManager")->AddComponent<UIManager>();
}

UIManager::UIManager()
{
    // More popups than there are types can never be open at once.
    list_popup.reserve(POPUP_TYPE_COUNT);
}

void UIManager::Init()
{
    m_state_subscription = DataManager::Instance().m_event_change_stage.Subscribe(
        [this](GAME_STATE state) { ChangeState(state); });
}

void UIManager::ChangeState(GAME_STATE state)
{
    switch (state) {
    case GAME_STATE::CHECK_RELAY:
        if (HasPopup(POPUP_TYPE::POPUP_RELAY)) {
            OpenPopup(POPUP_TYPE::POPUP_RELAY);
        } else {
            Log::Error("UIManager: no continue offer popup; the game goes on to its result");
            DataManager::Instance().SetGameState(GAME_STATE::RESULT);
        }
        break;
    case GAME_STATE::RESULT:
        if (HasPopup(POPUP_TYPE::POPUP_RESULT)) {
            OpenPopup(POPUP_TYPE::POPUP_RESULT);
        } else {
            Log::Error("UIManager: no result popup; a new game starts");
            ContinueWithoutResult();
        }
        break;
    default:
        // The end-of-game popup is opened by the game controller.
        break;
    }
}

void UIManager::ContinueWithoutResult()
{
    // What the result's "play again" does: behind a black screen the record
    // and the board are reset, and the new game starts as the screen clears.
    ShowFadeInOut(
        1.0f,
        [] {
            DataManager::Instance().ResetData();
            if (GameManager* game = GameManager::Instance())
                game->ResetGameData();
        },
        [] { DataManager::Instance().SetGameState(GAME_STATE::NEW_GAME); });
}

PopupBase** UIManager::Slot(POPUP_TYPE type)
{
    switch (type) {
    case POPUP_TYPE::POPUP_TITLE:
        return &popupTitle;
    case POPUP_TYPE::POPUP_RELAY:
        return &popupRelay;
    case POPUP_TYPE::POPUP_RESULT:
        return &popupResult;
    case POPUP_TYPE::POPUP_QUIT:
        return &popupQuit;
    case POPUP_TYPE::POPUP_OPTION:
        return &popupOption;
    case POPUP_TYPE::POPUP_SHOP:
        return &popupShop;
    case POPUP_TYPE::POPUP_DAILYBONUS:
        return &popupDaily;
    case POPUP_TYPE::POPUP_ENDGAME:
        return &popupEndGame;
    case POPUP_TYPE::NONE:
        break;
    }
    return nullptr;
}

void UIManager::SetPopup(POPUP_TYPE type, PopupBase* popup)
{
    PopupBase** slot = Slot(type);
    if (!slot) {
        Log::Error("UIManager: no popup can be registered as " + std::string(PopupTypeName(type)));
        return;
    }
    *slot = popup;
    if (popup)
        popup->m_popup_type = type;
}

PopupBase* UIManager::GetPopup(POPUP_TYPE type) const
{
    PopupBase** slot = const_cast<UIManager*>(this)->Slot(type);
    return slot ? *slot : nullptr;
}

void UIManager::OpenPopup(POPUP_TYPE type)
{
    // Any popup replaces a pending quit question.
    if (IsOpenPopupByType(POPUP_TYPE::POPUP_QUIT))
        ClosePopup(POPUP_TYPE::POPUP_QUIT);

    PopupBase* popup = GetPopup(type);
    if (!popup) {
        if (Slot(type))
            Log::Error("UIManager: no popup " + std::string(PopupTypeName(type)) + " in this scene; skipped");
        SetBackPanel();
        return;
    }
    popup->GetNode()->SetActive(true);
    popup->GetNode()->SetAsLastSibling();
    AddPopupList(popup);
    SetBackPanel();
}

void UIManager::ClosePopup(PopupBase* popup)
{
    if (!popup)
        return;
    popup->GetNode()->SetAsFirstSibling();
    popup->GetNode()->SetActive(false);
    RemovePopupList(popup);
    SetBackPanel();
}

void UIManager::ClosePopup(POPUP_TYPE type)
{
    PopupBase* popup = GetPopup(type);
    if (!popup)
        return;
    popup->GetNode()->SetActive(false);
    RemovePopupList(popup);
}

void UIManager::AddPopupList(PopupBase* popup)
{
    RemovePopupList(popup);
    list_popup.push_back(popup);
}

void UIManager::RemovePopupList(PopupBase* popup) { std::erase(list_popup, popup); }

void UIManager::SetBackPanel()
{
    if (!m_trans_back)
        return;
    PopupBase* top = TopPopup();
    if (!top) {
        m_trans_back->SetActive(false);
        return;
    }
    m_trans_back->SetActive(true);
    // The panel lies directly under the top popup, so it dims everything
    // else, the popups beneath included.
    Node* topNode = top->GetNode();
    if (topNode->Parent() != m_trans_back->Parent())
        return;
    const std::size_t topIndex = topNode->GetSiblingIndex();
    const std::size_t backIndex = m_trans_back->GetSiblingIndex();
    m_trans_back->SetSiblingIndex(backIndex < topIndex ? topIndex - 1 : topIndex);
}

bool UIManager::IsOpenPopupByType(POPUP_TYPE type) const
{
    return std::any_of(list_popup.begin(), list_popup.end(), [type](const PopupBase* p) { return p->m_popup_type == type; });
}

void UIManager::IsAndroidBackKey()
{
    // The guided game has no way out but through its steps, so the key does
    // nothing while it is on screen with no popup over it. The state says
    // TUTORIAL from the first launch until that game ends, but the title
    // and every popup answer the key as always.
    if (list_popup.empty() && DataManager::Instance().m_game_state == GAME_STATE::TUTORIAL)
        return;
    if (list_popup.empty()) {
        OpenPopup(POPUP_TYPE::POPUP_QUIT);
        return;
    }
    list_popup.back()->AndroidBackKey();
}

void UIManager::ShowFadeInOut(float fadetime, std::function<void()> onCompleteFadeIn, std::function<void()> onCompleteFadeOut)
{
    if (!fadeInOut) {
        // Without a fade layer the swap and the start happen at once.
        Log::Error("UIManager: no fade layer in this scene");
        if (onCompleteFadeIn)
            onCompleteFadeIn();
        if (onCompleteFadeOut)
            onCompleteFadeOut();
        return;
    }
    fadeInOut->GetNode()->SetAsLastSibling();
    fadeInOut->ShowFadeInOut(fadetime, std::move(onCompleteFadeIn), std::move(onCompleteFadeOut));
}
