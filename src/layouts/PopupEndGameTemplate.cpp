/*
 * Builds the end-of-game banner together with the clip that moves it, and registers the builder as
 * a popup template. The clip reaches its nodes by path, so the names Root and Glow given in the
 * builder must match the clip's tracks. The clip's closing event calls EndAnimation on the popup's
 * component, which is how control leaves the banner.
 */
#include "layouts/PopupEndGameTemplate.h"

#include "platform/base/Resources.h"
#include "platform/engine/AnimationClip.h"
#include "platform/engine/Animator.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "screens/PopupEndGame.h"
#include "screens/PopupType.h"
#include "tables/TextKeys.h"
#include "ui/UiKit.h"

#include <string>

using namespace UiKit;

namespace {

// The banner falls in from above with a small overshoot, the board shakes
// off the last move, the banner holds long enough to read and then fades.
const AnimationClip& EndGameClip()
{
    // Built once and kept for the whole run, because the animator stores only a pointer to it.
    static const AnimationClip clip = [] {
        AnimationClip c;
        c.name = "EndGame";
        c.duration = kEndGameAnimationSeconds;
        auto& drop = c.AddTrack("Root", AnimationClip::Property::PositionY, AnimationClip::Curve::EaseOut);
        drop.keys = { { 0.0f, 260.0f }, { 0.35f, -12.0f }, { 0.5f, 0.0f } };
        auto& scale = c.AddTrack("Root", AnimationClip::Property::Scale, AnimationClip::Curve::EaseOut);
        // Grows from 0.7 past full size to 1.06, settles at 0.5 s, then swells to 1.12 from 1.6 s
        // while the alpha track fades the banner out between 1.7 and 2.1 s.
        scale.keys = { { 0.0f, 0.7f }, { 0.35f, 1.06f }, { 0.5f, 1.0f }, { 1.6f, 1.0f }, { 2.1f, 1.12f } };
        auto& alpha = c.AddTrack("Root", AnimationClip::Property::Alpha, AnimationClip::Curve::Linear);
        alpha.keys = { { 0.0f, 0.0f }, { 0.2f, 1.0f }, { 1.7f, 1.0f }, { 2.1f, 0.0f } };
        auto& glow = c.AddTrack("Root/Glow", AnimationClip::Property::Alpha, AnimationClip::Curve::EaseInOut);
        glow.keys = { { 0.0f, 0.0f }, { 0.5f, 0.85f }, { 1.1f, 0.45f }, { 1.6f, 0.85f } };
        // Falls at 2.2 s, 0.1 s after the alpha reaches zero; a constant below 2.1 would hand over
        // before the fade ends.
        c.AddEvent(kEndGameAnimationSeconds, "EndAnimation");
        return c;
    }();
    return clip;
}

} // namespace

Node* BuildPopupEndGame(Node* parent)
{
    Node* popup = AddNode(parent, "PopupEndGame", {}, kCanvas);
    popup->SetActive(false);
    PopupEndGame* component = popup->AddComponent<PopupEndGame>();
    Animator* animator = popup->AddComponent<Animator>();
    animator->clip = &EndGameClip();
    animator->SetEventHandler("EndAnimation", [component] { component->EndAnimation(); });

    Node* root = AddNode(popup, "Root", {}, { 560.0f, 200.0f });
    root->AddComponent<CanvasGroup>();
    AddImage(root, "Glow", "Sprites/Effects/rays", { 0.0f, 0.0f })->GetNode()->localScale = { 1.1f, 0.55f, 1.0f };
    AddImage(root, "Ribbon", "Sprites/UI/Popup/ribbon_red", { 0.0f, 0.0f })->GetNode()->localScale = { 1.2f, 1.2f, 1.0f };

    TextStyle banner = Style(50.0f, Color::Hex(0xfff4d6), true, 3.5f);
    banner.outlineColor = Color::Hex(0x3a0a14);
    AddLabel(root, "Text", TextKeys::ENDGAME_NO_SPACE, { 0.0f, 10.0f }, { 520.0f, 90.0f }, banner);
    return popup;
}

void RegisterPopupEndGameTemplate()
{
    Resources::RegisterTemplate(std::string(PopupTemplateName(POPUP_TYPE::POPUP_ENDGAME)), BuildPopupEndGame);
}
