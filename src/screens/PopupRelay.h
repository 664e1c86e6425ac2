#pragma once

#include "screens/PopupBase.h"

#include <memory>

class Button;
class Text;

// The one-time offer to continue a game that has run out of moves: for 600
// gold, or for a rewarded advertisement watched to the end. Continuing
// clears the board and keeps the score; declining shows the result. With
// too little gold the shop opens above the offer, which stays beneath.
class PopupRelay : public PopupBase {
public:
    static constexpr int RELAY_PRICE = 600;

    PopupRelay();

    // Set in the scene.
    Button* btn_exit = nullptr;
    Button* btn_relay = nullptr;         // continue for gold
    Button* btn_relay_show_ad = nullptr; // continue for a rewarded ad
    Text* text_nomore_move = nullptr;
    Text* text_relayExplain = nullptr;
    Text* text_confirm = nullptr;
    Text* text_goldValue = nullptr;

    void OnClickExit();
    void OnClickRelay();
    void OnClickRelayAD();
    // The ad facade's reward callback, run on the main thread.
    void CallBackRewardedSuccess();
    void SetGold(int gold);

    // The back key asks whether to quit; the offer stays beneath.
    void AndroidBackKey() override { OpenQuitPopup(); }
    void OnDestroy() override;

protected:
    void OnShow() override;
    void SetLanguage() override;

private:
    // The gold last shown, written again in a new language's digit grouping.
    int m_shown_gold = 0;
    // Dropped when the popup is destroyed, so a reward that arrives after
    // the scene is gone finds no popup to act on.
    std::shared_ptr<PopupRelay*> m_self;
};
