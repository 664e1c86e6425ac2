#pragma once

#include "screens/PopupBase.h"

class Button;
class Text;

// The shop: 200 gold for every rewarded advertisement watched to the end.
// It opens from the top bar and from the continue offer when the player is
// short of gold; its payout shows at once on every gold display.
class PopupShop : public PopupBase {
public:
    static constexpr int REWARD_GOLD = 200;

    PopupShop();

    // Set in the scene.
    Button* btn_exit = nullptr;
    Button* btn_show_ads = nullptr;
    Text* text_bonus = nullptr; // caption of the advertisement offer
    Text* text_gold = nullptr;  // the player's gold

    void OnClickExit();
    void OnClickShowAds();
    // The ad facade's reward callback. It needs no shop: the reward is paid
    // even when the shop has been closed or destroyed in the meantime.
    static void CallBackShowRewardedResult();
    void SetGold(int gold);

    void AndroidBackKey() override { Close(); }

protected:
    void OnShow() override;
    void SetLanguage() override;

private:
    // The gold last shown, written again in a new language's digit grouping.
    int m_shown_gold = 0;
};
