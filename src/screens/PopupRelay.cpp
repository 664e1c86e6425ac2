#include "screens/PopupRelay.h"

#include "ads/AdManager.h"
#include "platform/base/Log.h"
#include "platform/engine/Text.h"
#include "record/DataManager.h"
#include "screens/PopupSound.h"
#include "screens/PopupText.h"
#include "screens/UIManager.h"
#include "tables/TextKeys.h"
#include "ui/NumberFormat.h"

PopupRelay::PopupRelay()
    : m_self(std::make_shared<PopupRelay*>(this))
{
    m_follows_language = true;
    m_root_rest_scale = kGrowingRootScale;
}

void PopupRelay::OnDestroy() { m_self.reset(); }

void PopupRelay::OnShow()
{
    Bind(btn_exit, [this] { OnClickExit(); });
    Bind(btn_relay, [this] { OnClickRelay(); });
    Bind(btn_relay_show_ad, [this] { OnClickRelayAD(); });
    DataManager& record = DataManager::Instance();
    Keep(record.m_event_ui_change_gold.Subscribe([this](int gold) { SetGold(gold); }));
    SetGold(record.m_gold);
}

void PopupRelay::SetLanguage()
{
    if (text_nomore_move)
        text_nomore_move->SetText(PopupText::Get(TextKeys::RELAY_QUESTION1));
    if (text_relayExplain)
        text_relayExplain->SetText(PopupText::Get(TextKeys::RELAY_QUESTION));
    if (text_confirm)
        text_confirm->SetText(PopupText::Get(TextKeys::RELAY_CONFIRM));
    // The gold is grouped the way the new language writes numbers.
    SetGold(m_shown_gold);
}

void PopupRelay::SetGold(int gold)
{
    m_shown_gold = gold;
    if (text_goldValue)
        text_goldValue->SetText(NumberFormat::Grouped(gold));
}

void PopupRelay::OnClickExit()
{
    DataManager::Instance().SetGameState(GAME_STATE::RESULT);
    PopupSound::Button(SOUND_UI_TYPE::CANCEL);
    Close();
}

void PopupRelay::OnClickRelay()
{
    PopupSound::Button(SOUND_UI_TYPE::OK);
    DataManager& record = DataManager::Instance();
    if (record.m_gold < RELAY_PRICE) {
        // The offer stays open beneath the shop, so the player can press
        // again once the shop has paid out.
        if (UIManager* manager = UIManager::Instance())
            manager->OpenPopup(POPUP_TYPE::POPUP_SHOP);
        return;
    }
    record.AddGold(-RELAY_PRICE);
    record.UIAddGold(-RELAY_PRICE);
    record.SetGameState(GAME_STATE::RELAY_GAME);
    Close();
}

void PopupRelay::OnClickRelayAD()
{
    AdManager* ads = AdManager::Instance();
    if (!ads || ads->GetRewardState(AdManager::REWARD_TYPE::NORMAL) != AdManager::REWARD_STATE::LOADED)
        return;
    std::weak_ptr<PopupRelay*> self = m_self;
    ads->ShowReward(AdManager::REWARD_TYPE::NORMAL, nullptr, nullptr, [self] {
        if (auto popup = self.lock())
            (*popup)->CallBackRewardedSuccess();
    });
}

void PopupRelay::CallBackRewardedSuccess()
{
    // The reward can only buy the continue while it is on offer; a reward
    // arriving after the offer was declined must not revive a finished game.
    if (DataManager::Instance().m_game_state != GAME_STATE::CHECK_RELAY) {
        Log::Error("PopupRelay: a reward arrived after the continue offer had ended; ignored");
        return;
    }
    DataManager::Instance().SetGameState(GAME_STATE::RELAY_GAME);
    Close();
}
