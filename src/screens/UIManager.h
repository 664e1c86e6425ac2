#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Component.h"
#include "record/GameState.h"
#include "screens/PopupType.h"

#include <array>
#include <functional>
#include <vector>

class FadeInOut;
class Node;
class PopupBase;

// The popup manager of the main scene. It opens and closes the popups,
// keeps the list of open ones (the last is on top), shows the back panel
// directly under the top popup, routes the back key to the top popup, opens
// the continue offer and the result when the game state asks for them, and
// runs the full-screen fade.
//
// Popups are held by type. The main scene's builder instantiates every
// popup whose template is registered (see PopupTemplateName) and hands it
// over with SetPopup. A popup that is not there is logged and skipped; where
// the game flow would wait for it (the continue offer, the result) the flow
// goes on as if the player had declined the offer or pressed "play again",
// so the game stays playable while a popup is missing.
class UIManager : public Component {
public:
    // The scene's popup manager, or a new object "UIManager" carrying one.
    static UIManager* Instance();

    UIManager();

    // The open popups in the order they were opened, each at most once.
    std::vector<PopupBase*> list_popup;
    // Set in the scene.
    Node* m_trans_back = nullptr;
    FadeInOut* fadeInOut = nullptr;
    PopupBase* popupTitle = nullptr;
    PopupBase* popupRelay = nullptr;
    PopupBase* popupResult = nullptr;
    PopupBase* popupQuit = nullptr;
    PopupBase* popupOption = nullptr;
    PopupBase* popupDaily = nullptr;
    PopupBase* popupShop = nullptr;
    PopupBase* popupEndGame = nullptr;

    // Listens to the record's game-state event. Called first in the main
    // scene's initialisation so this manager hears every state change
    // before the game controller does.
    void Init();
    void ChangeState(GAME_STATE state);

    void OpenPopup(POPUP_TYPE type);
    void ClosePopup(PopupBase* popup);
    // Hides the popup of that type and takes it off the list; the drawing
    // order and the back panel stay as they are.
    void ClosePopup(POPUP_TYPE type);
    void AddPopupList(PopupBase* popup);
    void RemovePopupList(PopupBase* popup);
    void SetBackPanel();
    bool IsOpenPopupByType(POPUP_TYPE type) const;
    // The back key: ignored during the guided first game, the quit popup
    // when nothing is open, otherwise the top popup's own back action.
    void IsAndroidBackKey();
    void ShowFadeInOut(float fadetime, std::function<void()> onCompleteFadeIn, std::function<void()> onCompleteFadeOut);

    // The popup registry.
    void SetPopup(POPUP_TYPE type, PopupBase* popup);
    PopupBase* GetPopup(POPUP_TYPE type) const;
    bool HasPopup(POPUP_TYPE type) const { return GetPopup(type) != nullptr; }
    PopupBase* TopPopup() const { return list_popup.empty() ? nullptr : list_popup.back(); }

private:
    PopupBase** Slot(POPUP_TYPE type);
    void ContinueWithoutResult();

    Subscription m_state_subscription;
};
