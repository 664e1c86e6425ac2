#include "layouts/MainTopBar.h"

#include "layouts/FeedbackLayout.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/Text.h"
#include "platform/widgets/Button.h"
#include "screens/TopPanel.h"
#include "tables/TextKeys.h"
#include "ui/DigitStyles.h"
#include "ui/ImageNumber.h"
#include "ui/LocalizedText.h"
#include "ui/UiKit.h"

#include <string>

using namespace UiKit;

namespace {

Vector2 Relative(Vector2 world, Vector2 origin) { return { world.x - origin.x, world.y - origin.y }; }

// A counter's caption ("SCORE", "BEST") in the player's language.
void AddCaption(Node* parent, const std::string& name, std::string_view key, Vector2 position, float width)
{
    TextStyle style;
    style.fontSize = 20.0f;
    style.bold = true;
    style.color = Color::Hex(0x9fb4ff);
    Text* text = AddText(parent, name, "", position, { width, 26.0f }, style);
    text->GetNode()->AddComponent<LocalizedText>()->SetKey(std::string(key));
}

} // namespace

TopPanel* BuildTopBar(Node* canvas)
{
    const Vector2 origin = FeedbackLayout::kTopBar;
    Node* bar = AddNode(canvas, "TopPanel", origin, { 720.0f, 150.0f });
    TopPanel* panel = bar->AddComponent<TopPanel>();
    AddImage(bar, "Bar", "Sprites/UI/top_bar", {}, { 720.0f, 150.0f });

    // Every counter has a fixed place and keeps to it: a longer number is
    // drawn with smaller digits rather than running into its neighbours.
    constexpr float kPad = 12.0f;
    const Vector2 pill = FeedbackLayout::kCounterPill;

    // Gold: the coin stands left of the number and follows its width; with
    // the number 42 units right of the group's origin the pair stays
    // centred 14 units right of it whatever the digit count, so the group
    // sits 12 left of the pill's centre.
    Node* gold = AddNode(bar, "Gold", Relative(FeedbackLayout::kGoldCounter, origin) - Vector2 { 12.0f, 0.0f });
    AddImage(gold, "Pill", "Sprites/UI/pill_small", { 12.0f, 0.0f }, pill);
    constexpr float kCoin = 48.0f;
    panel->m_trans_gold_icon = AddImage(gold, "Coin", "Sprites/UI/coin", { -40.0f, 0.0f }, { kCoin, kCoin })->GetNode();
    panel->number_gold = DigitStyles::AddImageNumber(gold, "Number", DigitStyle::Gold, NUMBER_ALIGNMENT::CENTER, { 42.0f, 0.0f });
    // The coin's right edge is 8 units before the digits.
    panel->number_gold->m_max_width = pill.x - 2.0f * kPad - kCoin - 8.0f;

    // The current score, the biggest number on screen, between the pills.
    Node* score = AddNode(bar, "Score", Relative(FeedbackLayout::kScoreCounter, origin));
    AddCaption(score, "Caption", TextKeys::TOP_SCORE, { 0.0f, 50.0f }, 200.0f);
    constexpr float kScoreScale = 1.15f;
    Node* scoreDigits = AddNode(score, "Digits");
    scoreDigits->localScale = { kScoreScale, kScoreScale, 1.0f };
    panel->number_score_current = DigitStyles::AddImageNumber(scoreDigits, "Number", DigitStyle::Score, NUMBER_ALIGNMENT::CENTER);
    const float between = 2.0f * (FeedbackLayout::kBestCounter.x - pill.x * 0.5f) - 2.0f * kPad;
    panel->number_score_current->m_max_width = between / kScoreScale;

    // The best score: the crown at the pill's left end, the digits centred
    // in the rest of it.
    constexpr float kCrown = 40.0f;
    constexpr float kBestScale = 0.9f;
    Node* best = AddNode(bar, "Best", Relative(FeedbackLayout::kBestCounter, origin));
    AddImage(best, "Pill", "Sprites/UI/pill_small", {}, pill);
    const float crownX = -pill.x * 0.5f + kPad + kCrown * 0.5f;
    AddImage(best, "Crown", "Sprites/UI/crown", { crownX, 2.0f }, { kCrown, kCrown });
    const float digitsLeft = crownX + kCrown * 0.5f + 8.0f;
    const float digitsRight = pill.x * 0.5f - kPad;
    Node* bestDigits = AddNode(best, "Digits", { (digitsLeft + digitsRight) * 0.5f, 0.0f });
    bestDigits->localScale = { kBestScale, kBestScale, 1.0f };
    panel->number_score_best = DigitStyles::AddImageNumber(bestDigits, "Number", DigitStyle::Gold, NUMBER_ALIGNMENT::CENTER);
    panel->number_score_best->m_max_width = (digitsRight - digitsLeft) / kBestScale;

    panel->btn_shop = AddButton(bar, "Shop", "Sprites/UI/Buttons/shop", { -310.0f, -58.0f }, { 64.0f, 64.0f });
    panel->btn_option = AddButton(bar, "Option", "Sprites/UI/Buttons/options", { 310.0f, -58.0f }, { 64.0f, 64.0f });
    return panel;
}
