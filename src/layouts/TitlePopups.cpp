#include "layouts/TitlePopups.h"

#include "platform/base/Resources.h"
#include "platform/engine/AnimationClip.h"
#include "platform/engine/Animator.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/ScreenAnchor.h"
#include "platform/widgets/Button.h"
#include "screens/PopupDaily.h"
#include "screens/PopupTitle.h"
#include "screens/PopupType.h"
#include "tables/TextKeys.h"
#include "ui/UiKit.h"

#include <string>

using namespace UiKit;

namespace {

// The title: the logo floats gently, its glow breathes, and the play button
// beats slowly so the eye finds it first.
const AnimationClip& TitleClip()
{
    static const AnimationClip clip = [] {
        AnimationClip c;
        c.name = "TitleIdle";
        c.duration = 2.4f;
        c.loop = true;
        // Ten poses a second: the logo rises two units per pose at most and
        // the glow's light changes by a fifteenth, which the eye takes for
        // a smooth swell; the screen then costs half the processor it
        // would at the idle rate of twenty frames a second (the options and
        // the shop open over it).
        c.sampleStep = 1.0f / 10.0f;
        auto& logo = c.AddTrack("Root/Logo", AnimationClip::Property::PositionY, AnimationClip::Curve::EaseInOut);
        logo.keys = { { 0.0f, 330.0f }, { 1.2f, 346.0f }, { 2.4f, 330.0f } };
        auto& glow = c.AddTrack("Root/Glow", AnimationClip::Property::Alpha, AnimationClip::Curve::EaseInOut);
        glow.keys = { { 0.0f, 0.55f }, { 1.2f, 1.0f }, { 2.4f, 0.55f } };
        auto& play = c.AddTrack("Root/Play/Beat", AnimationClip::Property::Scale, AnimationClip::Curve::EaseInOut);
        play.keys = { { 0.0f, 1.0f }, { 0.3f, 1.07f }, { 0.6f, 1.0f }, { 2.4f, 1.0f } };
        auto& promo = c.AddTrack("Root/InHouse", AnimationClip::Property::Scale, AnimationClip::Curve::EaseInOut);
        promo.keys = { { 0.0f, 1.0f }, { 1.8f, 1.0f }, { 2.1f, 1.06f }, { 2.4f, 1.0f } };
        return c;
    }();
    return clip;
}

// The daily bonus: light rays breathe behind the coins.
const AnimationClip& DailyRaysClip()
{
    static const AnimationClip clip = [] {
        AnimationClip c;
        c.name = "DailyRays";
        c.duration = 1.6f;
        c.loop = true;
        // The rays swell slowly: ten poses a second, as the title's.
        c.sampleStep = 1.0f / 10.0f;
        auto& scale = c.AddTrack("", AnimationClip::Property::Scale, AnimationClip::Curve::EaseInOut);
        scale.keys = { { 0.0f, 0.9f }, { 0.8f, 1.05f }, { 1.6f, 0.9f } };
        auto& alpha = c.AddTrack("", AnimationClip::Property::Alpha, AnimationClip::Curve::EaseInOut);
        alpha.keys = { { 0.0f, 0.5f }, { 0.8f, 0.95f }, { 1.6f, 0.5f } };
        return c;
    }();
    return clip;
}

// A round menu button with its caption underneath.
Button* AddMenuButton(Node* parent, const std::string& name, std::string_view sprite, std::string_view key, float x,
    float y, Text** caption)
{
    Button* button = AddButton(parent, name, sprite, { x, y }, { 120.0f, 120.0f });
    *caption = AddLabel(parent, name + "Caption", key, { x, y - 84.0f }, { 170.0f, 36.0f },
        Style(22.0f, kPale, true, 1.5f));
    return button;
}

} // namespace

Node* BuildPopupTitle(Node* parent)
{
    // The title fills the screen; it is not a panel over the board.
    Node* popup = AddNode(parent, "PopupTitle", {}, { 720.0f, 1280.0f });
    popup->SetActive(false);
    Node* root = AddNode(popup, "Root", {}, { 720.0f, 1280.0f });
    Image* background = AddImage(root, "Background", "Sprites/UI/background", {}, { 720.0f, 1280.0f });
    background->raycastTarget = true; // nothing behind the title answers
    ScreenAnchor::Fill(background->GetNode());
    PopupTitle* title = popup->AddComponent<PopupTitle>();

    AddImage(root, "Glow", "Sprites/Title/logo_glow", { 0.0f, 330.0f });
    AddImage(root, "Logo", "Sprites/Title/logo", { 0.0f, 330.0f });

    // The play button beats inside a holder, so its press shrink and the
    // beat do not fight over one scale.
    Node* play = AddNode(root, "Play", { 0.0f, -10.0f }, { 200.0f, 200.0f });
    Node* beat = AddNode(play, "Beat", {}, { 200.0f, 200.0f });
    title->btn_play = AddButton(beat, "Button", "Sprites/UI/Buttons/play", {}, { 200.0f, 200.0f });
    AddLabel(play, "Caption", TextKeys::TITLE_PLAY, { 0.0f, -128.0f }, { 300.0f, 48.0f }, Style(34.0f, kGold, true, 2.5f));

    constexpr float kRowY = -280.0f;
    Text* captions[4] {};
    title->btn_option = AddMenuButton(root, "Option", "Sprites/UI/Buttons/options", TextKeys::TITLE_OPTIONS, -246.0f,
        kRowY, &captions[0]);
    title->btn_rank = AddMenuButton(root, "Rank", "Sprites/UI/Buttons/rank", TextKeys::TITLE_RANK, -82.0f, kRowY,
        &captions[1]);
    title->btn_rating = AddMenuButton(root, "Rating", "Sprites/UI/Buttons/rate", TextKeys::TITLE_RATE, 82.0f, kRowY,
        &captions[2]);
    title->btn_more_game = AddMenuButton(root, "MoreGame", "Sprites/UI/Buttons/more_games", TextKeys::TITLE_MORE_GAMES,
        246.0f, kRowY, &captions[3]);
    SameSize({ captions[0], captions[1], captions[2], captions[3] });

    // The promoted game, under a caption that invites a look.
    AddLabel(root, "InHouseCaption", TextKeys::TITLE_INHOUSE, { 0.0f, -440.0f }, { 400.0f, 36.0f },
        Style(22.0f, kPale, true, 1.5f));
    Node* inHouse = AddNode(root, "InHouse", { 0.0f, -540.0f }, { 160.0f, 160.0f });
    title->m_btn_in_hounse = AddButton(inHouse, "Button", "Sprites/Title/inhouse_vexo", {}, { 160.0f, 160.0f });
    title->m_img_inhouse = title->m_btn_in_hounse->GetNode()->GetComponent<Image>();
    title->m_array_sprite_inhouse = {
        Resources::GetSprite("Sprites/Title/inhouse_vexo"),
        Resources::GetSprite("Sprites/Title/inhouse_lumo"),
    };

    popup->AddComponent<Animator>()->clip = &TitleClip();
    return popup;
}

Node* BuildPopupDaily(Node* parent)
{
    Node* root = CreatePopupBody(parent, "PopupDaily", { 560.0f, 620.0f });
    // CreatePopupBody returns the inner body, so the component goes on its parent, the popup node
    // that is also returned.
    PopupDaily* daily = root->Parent()->AddComponent<PopupDaily>();

    AddRibbon(root, "Sprites/UI/Popup/ribbon_gold", TextKeys::DAILY_TITLE, 300.0f);

    Image* rays = AddImage(root, "Rays", "Sprites/Effects/rays", { 0.0f, 70.0f }, { 400.0f, 400.0f });
    rays->GetNode()->AddComponent<Animator>()->clip = &DailyRaysClip();
    AddImage(root, "Coins", "Sprites/UI/coin_pile", { 0.0f, 80.0f });

    TextStyle message = Style(30.0f, Color::White(), true, 2.0f);
    message.wrap = true;
    daily->text_dailybonus = AddText(root, "Message", "", { 0.0f, -110.0f }, { 470.0f, 110.0f }, message);

    daily->btn_confirm = AddButton(root, "Confirm", "Sprites/UI/Buttons/wide_green", { 0.0f, -230.0f });
    // The caption is created empty, like the message above, and PopupDaily is given both texts to
    // fill.
    daily->text_confirm = AddButtonCaption(daily->btn_confirm, "");
    return root->Parent();
}

void RegisterTitlePopups()
{
    // The name comes from the popup type, so registration and lookup agree as long as both go
    // through PopupTemplateName.
    Resources::RegisterTemplate(std::string(PopupTemplateName(POPUP_TYPE::POPUP_TITLE)), BuildPopupTitle);
    Resources::RegisterTemplate(std::string(PopupTemplateName(POPUP_TYPE::POPUP_DAILYBONUS)), BuildPopupDaily);
}
