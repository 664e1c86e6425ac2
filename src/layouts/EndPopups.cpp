/*
 * Builds the two popups that end a game, the paid or ad-funded continue and the result screen, out
 * of plain nodes, texts and buttons. Each builder puts the popup component on the outer node,
 * fills a body beneath it, and stores in the component pointers to the parts it will need later.
 * Texts that depend on the game are created empty. The result screen also gets a looping clip that
 * finds its targets by node name, so the names in the clip and in the builder must agree.
 * Registration hands over the builder functions, and nothing is built at that point.
 */
#include "layouts/EndPopups.h"

#include "platform/base/Resources.h"
#include "platform/engine/AnimationClip.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Button.h"
#include "screens/PopupRelay.h"
#include "screens/PopupResult.h"
#include "screens/PopupType.h"
#include "tables/TextKeys.h"
#include "ui/NumberFormat.h"
#include "ui/PinBesideText.h"
#include "ui/UiKit.h"

#include <string>

using namespace UiKit;

namespace {

// The new-best celebration: the caption pops in over turning light rays,
// then the rays breathe and the best-score line blinks until the result
// closes.
const AnimationClip& CelebrationClip()
{
    // Built on the first call and kept for the whole run, because the animator holds only a
    // pointer to the clip.
    static const AnimationClip clip = [] {
        AnimationClip c;
        c.name = "BestScoreCelebration";
        c.duration = 1.2f;
        c.loop = true;
        // A single key at time zero switches the celebration on as soon as the clip plays, undoing
        // the SetActive(false) in BuildPopupResult. Track paths start at the node that carries the
        // animator, so "Celebration" has to be a direct child of the popup's body.
        auto& on = c.AddTrack("Celebration", AnimationClip::Property::Active, AnimationClip::Curve::Step);
        on.keys = { { 0.0f, 1.0f } };
        auto& pop = c.AddTrack("Celebration/Caption", AnimationClip::Property::Scale, AnimationClip::Curve::EaseInOut);
        // The first and last keys are equal here and in the tracks below, so the loop restarts
        // without a visible jump.
        pop.keys = { { 0.0f, 1.0f }, { 0.6f, 1.12f }, { 1.2f, 1.0f } };
        auto& rays = c.AddTrack("Celebration/Rays", AnimationClip::Property::Scale, AnimationClip::Curve::EaseInOut);
        rays.keys = { { 0.0f, 0.85f }, { 0.6f, 1.0f }, { 1.2f, 0.85f } };
        auto& glow = c.AddTrack("Celebration/Rays", AnimationClip::Property::Alpha, AnimationClip::Curve::EaseInOut);
        glow.keys = { { 0.0f, 0.45f }, { 0.6f, 0.9f }, { 1.2f, 0.45f } };
        auto& blink = c.AddTrack("Best/Value", AnimationClip::Property::Alpha, AnimationClip::Curve::EaseInOut);
        // Runs against the rays: at 0.6 seconds the score line is at its faintest, 0.35, while the
        // rays are at their largest and brightest, 1.0 and 0.9.
        blink.keys = { { 0.0f, 1.0f }, { 0.6f, 0.35f }, { 1.2f, 1.0f } };
        return c;
    }();
    return clip;
}

// A round icon button with its caption underneath (the result's lower row).
Button* AddRoundButton(Node* parent, const std::string& name, std::string_view sprite, std::string_view key,
    Vector2 position, Text** caption)
{
    // The caption's centre lies 78 below the button's. Half the button is 55 and half the caption
    // 18, which leaves a gap of 5 between them; a change to either size has to move this offset
    // too.
    Button* button = AddButton(parent, name, sprite, position, { 110.0f, 110.0f });
    *caption = AddLabel(parent, name + "Caption", key, { position.x, position.y - 78.0f }, { 140.0f, 36.0f },
        Style(21.0f, kPale, true));
    // The caption goes back through the pointer argument, so the caller can treat the captions of
    // a whole row together.
    return button;
}

} // namespace

Node* BuildPopupRelay(Node* parent)
{
    // The returned node is the body that holds the visible parts. Its parent is the popup proper:
    // it carries the component and is what this builder returns.
    Node* root = CreatePopupBody(parent, "PopupRelay", { 600.0f, 840.0f });
    PopupRelay* popup = root->Parent()->AddComponent<PopupRelay>();

    AddRibbon(root, "Sprites/UI/Popup/ribbon_red", TextKeys::RELAY_TITLE, 400.0f);

    popup->text_nomore_move = AddText(root, "NoMoreMove", "", { 0.0f, 292.0f }, { 520.0f, 60.0f },
        Style(38.0f, kGold, true, 2.5f));
    TextStyle explain = Style(26.0f, kPale);
    explain.wrap = true;
    popup->text_relayExplain = AddText(root, "Explain", "", { 0.0f, 196.0f }, { 500.0f, 120.0f }, explain);

    // The player's gold, so the price can be weighed against it.
    Node* gold = AddInset(root, "Gold", { 0.0f, 78.0f }, { 360.0f, 92.0f })
                     ->GetNode();
    AddImage(gold, "Coin", "Sprites/UI/coin_large", { -130.0f, 0.0f }, { 68.0f, 68.0f });
    popup->text_goldValue = AddText(gold, "Value", "", { 24.0f, 0.0f }, { 240.0f, 70.0f }, Style(42.0f, kGold, true, 2.0f));

    popup->btn_relay = AddButton(root, "BtnRelay", "Sprites/UI/Buttons/wide_green", { 0.0f, -62.0f });
    popup->text_confirm = AddButtonCaption(popup->btn_relay, "", 36.0f);
    // Raised by 18 to make room for the price inside the same button. The price row is 40 high and
    // centred at -26, so it covers -46 to -6.
    popup->text_confirm->GetNode()->localPosition.y = 18.0f;
    Node* price = AddNode(popup->btn_relay->GetNode(), "Price", { 0.0f, -26.0f }, { 200.0f, 40.0f });
    AddImage(price, "Coin", "Sprites/UI/coin", { -42.0f, 0.0f }, { 34.0f, 34.0f });
    // Taken from the constant in PopupRelay, so the amount isn't typed a second time here. It is
    // written once, when the popup is built.
    AddText(price, "Amount", NumberFormat::Grouped(PopupRelay::RELAY_PRICE), { 14.0f, 0.0f }, { 90.0f, 40.0f },
        Style(28.0f, kGold, true, 2.0f));

    popup->btn_relay_show_ad = AddButton(root, "BtnRelayAd", "Sprites/UI/Buttons/wide_purple", { 0.0f, -200.0f });
    AddButtonIcon(popup->btn_relay_show_ad, "Sprites/Icons/video", { -140.0f, 4.0f });
    Text* ad = AddButtonCaption(popup->btn_relay_show_ad, TextKeys::RELAY_AD, 34.0f, 30.0f);

    popup->btn_exit = AddButton(root, "BtnExit", "Sprites/UI/Buttons/small_gray", { 0.0f, -330.0f });
    Text* exit = AddButtonCaption(popup->btn_exit, TextKeys::RELAY_EXIT, 28.0f);
    // Has to come after the last of the three captions has been created, since it takes them all
    // in one call.
    SameSize({ popup->text_confirm, ad, exit });
    return root->Parent();
}

Node* BuildPopupResult(Node* parent)
{
    Node* root = CreatePopupBody(parent, "PopupResult", { 640.0f, 980.0f });
    PopupResult* popup = root->Parent()->AddComponent<PopupResult>();

    // Put together here instead of with AddRibbon, because the popup keeps both the ribbon's node
    // and its title text.
    Image* ribbon = AddImage(root, "Ribbon", "Sprites/UI/Popup/ribbon_red", { 0.0f, 470.0f });
    popup->obj_ribbon = ribbon->GetNode();
    // Looked up by name among the nodes CreatePopupBody made, so this string has to match the name
    // given there.
    popup->obj_panel = root->Find("Panel");
    // From under the ribbon to the score's caption: where a new best shows.
    popup->m_band_height = 180.0f;
    TextStyle title = Style(40.0f, Color::White(), true, kLabelOutline);
    title.outlineColor = kLabelEdge;
    popup->text_gameover = AddText(ribbon->GetNode(), "Title", "", { 0.0f, 8.0f }, { 420.0f, 80.0f }, title);

    // The celebration, hidden until a new best is celebrated.
    Node* celebration = AddNode(root, "Celebration", { 0.0f, 300.0f });
    // The 0.6 opacity is only the starting look; once the clip plays, its alpha track moves the
    // rays between 0.45 and 0.9.
    AddImage(celebration, "Rays", "Sprites/Effects/rays", {}, { 420.0f, 420.0f }, kGold.WithAlpha(0.6f));
    AddLabel(celebration, "Caption", TextKeys::RESULT_NEW_BEST, {}, { 560.0f, 80.0f },
        Style(50.0f, kGold, true, 4.0f));
    celebration->SetActive(false);
    popup->obj_bestscore_effect = celebration;

    popup->text_score_current = AddText(root, "Score", "", { 0.0f, 185.0f }, { 400.0f, 50.0f },
        Style(34.0f, kPale, true));
    Node* value = AddInset(root, "ScoreValue", { 0.0f, 95.0f }, { 460.0f, 120.0f })->GetNode();
    popup->text_score_current_value = AddText(value, "Value", "", {}, { 440.0f, 110.0f },
        Style(76.0f, Color::White(), true, 3.0f));

    // "Best" and its child "Value" form the path of the clip's blinking track. Renaming either one
    // would leave that track without its target.
    Node* best = AddNode(root, "Best", { 0.0f, -20.0f }, { 480.0f, 56.0f });
    Image* crown = AddImage(best, "Crown", "Sprites/UI/crown", { -200.0f, 2.0f }, { 48.0f, 48.0f });
    popup->text_score_best = AddText(best, "Value", "", { 24.0f, 0.0f }, { 400.0f, 56.0f }, Style(34.0f, kGold, true, 2.0f));
    PinBesideText* pin = best->AddComponent<PinBesideText>();
    pin->text = popup->text_score_best;
    pin->pinned = crown->GetNode();

    popup->btn_play = AddButton(root, "BtnPlay", "Sprites/UI/Buttons/wide_green", { 0.0f, -150.0f });
    AddButtonIcon(popup->btn_play, "Sprites/Icons/replay", { -140.0f, 4.0f });
    AddButtonCaption(popup->btn_play, TextKeys::RESULT_PLAY, 40.0f, 30.0f);

    // The four buttons stand 150 apart, from -225 to 225. Their captions are 140 wide, so
    // neighbours keep a gap of 10; a fifth button or wider captions would need new positions.
    const float rowY = -300.0f;
    Text* home = nullptr;
    Text* rank = nullptr;
    Text* achievements = nullptr;
    Text* rate = nullptr;
    popup->btn_title = AddRoundButton(root, "BtnTitle", "Sprites/UI/Buttons/home", TextKeys::RESULT_HOME,
        { -225.0f, rowY }, &home);
    popup->btn_rank = AddRoundButton(root, "BtnRank", "Sprites/UI/Buttons/rank", TextKeys::RESULT_RANK,
        { -75.0f, rowY }, &rank);
    popup->btn_achievement = AddRoundButton(root, "BtnAchievement", "Sprites/UI/Buttons/achievements",
        TextKeys::RESULT_ACHIEVEMENT, { 75.0f, rowY }, &achievements);
    popup->btn_rating = AddRoundButton(root, "BtnRating", "Sprites/UI/Buttons/rate", TextKeys::RESULT_RATE,
        { 225.0f, rowY }, &rate);
    SameSize({ home, rank, achievements, rate });

    // Under the row, on a new best only: Share, and in its place afterwards
    // the note that says where the picture and the text went.
    popup->btn_share = AddButton(root, "BtnShare", "Sprites/UI/Buttons/small_green", { 0.0f, -432.0f },
        { 240.0f, 68.0f });
    AddButtonCaption(popup->btn_share, TextKeys::RESULT_SHARE, 30.0f);
    popup->btn_share->GetNode()->SetActive(false);
    TextStyle note = Style(20.0f, kPale);
    note.wrap = true;
    note.smallestSize = 13.0f;
    // Covers nearly the same area as the Share button, -476 to -396 against -466 to -398, so the
    // two must not be visible together. Both start hidden.
    popup->text_share_note = AddText(root, "ShareNote", "", { 0.0f, -436.0f }, { 580.0f, 80.0f }, note);
    popup->text_share_note->GetNode()->SetActive(false);

    // The celebration's player sits on the body so its clip reaches both the
    // celebration and the best-score line; it waits, switched off, until a
    // new best is celebrated.
    Animator* celebrate = root->AddComponent<Animator>();
    celebrate->clip = &CelebrationClip();
    // Without this the clip could start with the popup, and its first track would show the
    // celebration for a score that is no new best.
    celebrate->SetEnabled(false);
    popup->anim_bestscore = celebrate;
    return root->Parent();
}

// Names come from PopupTemplateName, so they follow the popup type instead of being spelled out
// here. This must run before either template is asked for.
void RegisterEndPopups()
{
    Resources::RegisterTemplate(std::string(PopupTemplateName(POPUP_TYPE::POPUP_RELAY)), BuildPopupRelay);
    Resources::RegisterTemplate(std::string(PopupTemplateName(POPUP_TYPE::POPUP_RESULT)), BuildPopupResult);
}
