#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Component.h"

class Button;
class ImageNumber;
class Node;

// The bar above the board: gold, the current score and the best score as
// rolling digit numbers, and the shop and options buttons. It shows the
// record's display mirrors, so a number moves when its animation arrives.
class TopPanel : public Component {
public:
    // The gold icon stands this far right of the gold number's left edge.
    static constexpr float kGoldIconOffset = 10.0f;

    // Set in the scene.
    Node* m_trans_gold_icon = nullptr;
    Button* btn_shop = nullptr;
    Button* btn_option = nullptr;
    ImageNumber* number_score_best = nullptr;
    ImageNumber* number_score_current = nullptr;
    ImageNumber* number_gold = nullptr;

    void SetGold(int gold);
    void SetScoreCurrent(long long score);
    void SetScoreBest(long long best);
    void OnClickShop();
    void OnClickOption();

    // The bar's set-up runs once, when it first becomes active.
    void Start() override;

private:
    Subscription m_click_shop;
    Subscription m_click_option;
    Subscription m_gold;
    Subscription m_score_current;
    Subscription m_score_best;
};
