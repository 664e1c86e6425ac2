/*
 * Feeds a bar of three rolling numbers from the data manager's change events and opens two popups
 * from its buttons. Start prepares the numbers, subscribes the setters and then calls those same
 * setters with the current values, so the first display and later changes take one path. Scene-set
 * parts are checked before use, so a bar without one of them still runs the rest.
 */
#include "screens/TopPanel.h"

#include "feedback/SoundManager.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Button.h"
#include "record/DataManager.h"
#include "screens/UIManager.h"
#include "ui/ImageNumber.h"

#include <string>

void TopPanel::Start()
{
    if (btn_shop)
        m_click_shop = btn_shop->onClick.Subscribe([this] { OnClickShop(); });
    if (btn_option)
        m_click_option = btn_option->onClick.Subscribe([this] { OnClickOption(); });
    for (ImageNumber* number : { number_gold, number_score_current, number_score_best })
        if (number)
            number->Init();

    DataManager& data = DataManager::Instance();
    m_gold = data.m_event_ui_change_gold.Subscribe([this](int gold) { SetGold(gold); });
    m_score_current = data.m_event_ui_change_score_current.Subscribe([this](long long score) { SetScoreCurrent(score); });
    m_score_best = data.m_event_ui_change_score_best.Subscribe([this](long long best) { SetScoreBest(best); });
    // The events tell of changes only, so the values already held are pushed once by hand.
    SetGold(data.m_gold);
    SetScoreCurrent(data.m_score);
    SetScoreBest(data.m_score_best);
}

void TopPanel::SetGold(int gold)
{
    if (!number_gold)
        return;
    number_gold->SetNumberEffect(gold);
    if (m_trans_gold_icon) {
        // Placed for the final value at once, so the icon does not creep
        // while the digits roll.
        const int digits = static_cast<int>(std::to_string(gold).size());
        // Half the width leads from the number's centre to its left edge: a total width of 120
        // puts the icon at 10 - 60 = -50, ten to the right of the edge at -60.
        m_trans_gold_icon->localPosition = { kGoldIconOffset - number_gold->GetTotalWitdh(digits) / 2.0f, 0.0f, 0.0f };
    }
}

void TopPanel::SetScoreCurrent(long long score)
{
    if (number_score_current)
        number_score_current->SetNumberEffect(score);
}

void TopPanel::SetScoreBest(long long best)
{
    if (number_score_best)
        number_score_best->SetNumberEffect(best);
}

void TopPanel::OnClickShop()
{
    if (UIManager* manager = UIManager::Instance())
        manager->OpenPopup(POPUP_TYPE::POPUP_SHOP);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayUISound(SOUND_UI_TYPE::OK);
}

void TopPanel::OnClickOption()
{
    if (UIManager* manager = UIManager::Instance())
        manager->OpenPopup(POPUP_TYPE::POPUP_OPTION);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayUISound(SOUND_UI_TYPE::OK);
}
