/*
 * Shows the player's gold and pays out more for a rewarded ad. The amount on screen follows the
 * record's gold event, while the payout goes to the record and never touches the popup.
 */
#include "screens/PopupShop.h"

#include "ads/AdManager.h"
#include "platform/engine/Text.h"
#include "record/DataManager.h"
#include "screens/PopupSound.h"
#include "screens/PopupText.h"
#include "tables/TextKeys.h"
#include "ui/NumberFormat.h"
#include "ui/TextPattern.h"

PopupShop::PopupShop()
{
    m_follows_language = true;
    m_root_rest_scale = kGrowingRootScale;
}

void PopupShop::OnShow()
{
    Bind(btn_exit, [this] { OnClickExit(); });
    Bind(btn_show_ads, [this] { OnClickShowAds(); });
    DataManager& record = DataManager::Instance();
    // The handler uses this popup, so the subscription is handed to Keep rather than left on its
    // own.
    Keep(record.m_event_ui_change_gold.Subscribe([this](int gold) { SetGold(gold); }));
    // Shows the gold already held, without waiting for a change.
    SetGold(record.m_gold);
}

void PopupShop::SetLanguage()
{
    if (text_bonus)
        text_bonus->SetText(TextPattern::Fill("[{0}]", { PopupText::Get(TextKeys::SHOP_BENEFIT) }));
    // The gold is grouped the way the new language writes numbers.
    SetGold(m_shown_gold);
}

void PopupShop::SetGold(int gold)
{
    m_shown_gold = gold;
    if (text_gold)
        text_gold->SetText(NumberFormat::Grouped(gold));
}

void PopupShop::OnClickExit()
{
    PopupSound::Button(SOUND_UI_TYPE::CANCEL);
    Close();
}

void PopupShop::OnClickShowAds()
{
    PopupSound::Button(SOUND_UI_TYPE::OK);
    AdManager* ads = AdManager::Instance();
    // Without a loaded ad, the press makes its sound and does nothing more.
    if (!ads || ads->GetRewardState(AdManager::REWARD_TYPE::NORMAL) != AdManager::REWARD_STATE::LOADED)
        return;
    ads->ShowReward(AdManager::REWARD_TYPE::NORMAL, nullptr, nullptr, [] { CallBackShowRewardedResult(); });
}

void PopupShop::CallBackShowRewardedResult()
{
    DataManager& record = DataManager::Instance();
    // Both calls must carry the same amount, or the stored gold and the displayed gold drift
    // apart.
    record.AddGold(REWARD_GOLD);
    record.UIAddGold(REWARD_GOLD);
}
