#include "layouts/MainTopBar.h"

#include "feedback/ImageNumber.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "ui/DigitStyles.h"
#include "layouts/FeedbackLayout.h"
#include "ui/UiKit.h"
#include "screens/LocalizedText.h"
#include "screens/TopPanel.h"
#include "tables/TextKeys.h"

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

    // Gold: the coin stands left of the number and follows its width; with
    // the number 42 units right of the group's origin the pair stays
    // centred 12 units right of it whatever the digit count.
    Node* gold = AddNode(bar, "Gold", Relative(FeedbackLayout::kGoldCounter, origin) - Vector2 { 12.0f, 0.0f });
    AddImage(gold, "Pill", "Sprites/UI/pill_small", { 12.0f, 0.0f }, { 180.0f, 52.0f });
    panel->m_trans_gold_icon = AddImage(gold, "Coin", "Sprites/UI/coin", { -40.0f, 0.0f }, { 48.0f, 48.0f })->GetNode();
    panel->number_gold = DigitStyles::AddImageNumber(gold, "Number", DigitStyle::Gold, NUMBER_ALIGNMENT::CENTER, { 42.0f, 0.0f });

    // The current score, the biggest number on screen.
    Node* score = AddNode(bar, "Score", Relative(FeedbackLayout::kScoreCounter, origin));
    AddCaption(score, "Caption", TextKeys::TOP_SCORE, { 0.0f, 50.0f }, 200.0f);
    Node* scoreDigits = AddNode(score, "Digits");
    scoreDigits->localScale = { 1.15f, 1.15f, 1.0f };
    panel->number_score_current = DigitStyles::AddImageNumber(scoreDigits, "Number", DigitStyle::Score, NUMBER_ALIGNMENT::CENTER);

    // The best score.
    Node* best = AddNode(bar, "Best", Relative(FeedbackLayout::kBestCounter, origin));
    AddImage(best, "Pill", "Sprites/UI/pill_small", {}, { 180.0f, 52.0f });
    AddImage(best, "Crown", "Sprites/UI/crown", { -64.0f, 2.0f }, { 40.0f, 40.0f });
    Node* bestDigits = AddNode(best, "Digits", { 16.0f, 0.0f });
    bestDigits->localScale = { 0.9f, 0.9f, 1.0f };
    panel->number_score_best = DigitStyles::AddImageNumber(bestDigits, "Number", DigitStyle::Gold, NUMBER_ALIGNMENT::CENTER);

    panel->btn_shop = AddButton(bar, "Shop", "Sprites/UI/Buttons/shop", { -310.0f, -58.0f }, { 64.0f, 64.0f });
    panel->btn_option = AddButton(bar, "Option", "Sprites/UI/Buttons/options", { 310.0f, -58.0f }, { 64.0f, 64.0f });
    return panel;
}
