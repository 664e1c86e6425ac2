#include "layouts/PopupEndGameTemplate.h"

#include "platform/AnimationClip.h"
#include "platform/Animator.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "screens/LocalizedText.h"
#include "screens/PopupEndGame.h"
#include "screens/PopupType.h"
#include "tables/TextKeys.h"

#include <string>

namespace {

// The banner falls in from above with a small overshoot, the board shakes
// off the last move, the banner holds long enough to read and then fades.
const AnimationClip& EndGameClip()
{
    static const AnimationClip clip = [] {
        AnimationClip c;
        c.name = "EndGame";
        c.duration = kEndGameAnimationSeconds;
        auto& drop = c.AddTrack("Root", AnimationClip::Property::PositionY, AnimationClip::Curve::EaseOut);
        drop.keys = { { 0.0f, 260.0f }, { 0.35f, -12.0f }, { 0.5f, 0.0f } };
        auto& scale = c.AddTrack("Root", AnimationClip::Property::Scale, AnimationClip::Curve::EaseOut);
        scale.keys = { { 0.0f, 0.7f }, { 0.35f, 1.06f }, { 0.5f, 1.0f }, { 1.6f, 1.0f }, { 2.1f, 1.12f } };
        auto& alpha = c.AddTrack("Root", AnimationClip::Property::Alpha, AnimationClip::Curve::Linear);
        alpha.keys = { { 0.0f, 0.0f }, { 0.2f, 1.0f }, { 1.7f, 1.0f }, { 2.1f, 0.0f } };
        auto& glow = c.AddTrack("Root/Glow", AnimationClip::Property::Alpha, AnimationClip::Curve::EaseInOut);
        glow.keys = { { 0.0f, 0.0f }, { 0.5f, 0.85f }, { 1.1f, 0.45f }, { 1.6f, 0.85f } };
        c.AddEvent(kEndGameAnimationSeconds, "EndAnimation");
        return c;
    }();
    return clip;
}

Image* AddImage(Node* parent, const char* name, const char* sprite, Vector2 position)
{
    Node* node = Node::Create(name, parent);
    node->localPosition = position;
    Image* image = node->AddComponent<Image>();
    image->raycastTarget = false;
    image->SetSprite(sprite);
    image->SetNativeSize();
    return image;
}

} // namespace

Node* BuildPopupEndGame(Node* parent)
{
    Node* popup = Node::Create("PopupEndGame", parent);
    popup->size = { 720.0f, 1280.0f };
    popup->SetActive(false);
    PopupEndGame* component = popup->AddComponent<PopupEndGame>();
    Animator* animator = popup->AddComponent<Animator>();
    animator->clip = &EndGameClip();
    animator->SetEventHandler("EndAnimation", [component] { component->EndAnimation(); });

    Node* root = Node::Create("Root", popup);
    root->size = { 560.0f, 200.0f };
    root->AddComponent<CanvasGroup>();
    AddImage(root, "Glow", "Sprites/Effects/rays", { 0.0f, 0.0f })->GetNode()->localScale = { 1.1f, 0.55f, 1.0f };
    AddImage(root, "Ribbon", "Sprites/UI/Popup/ribbon_red", { 0.0f, 0.0f })->GetNode()->localScale = { 1.2f, 1.2f, 1.0f };

    Node* label = Node::Create("Text", root);
    label->localPosition = { 0.0f, 10.0f };
    label->size = { 520.0f, 90.0f };
    Text* text = label->AddComponent<Text>();
    text->fontSize = 50.0f;
    text->bold = true;
    text->outline = 3.5f;
    text->outlineColor = Color::Hex(0x3a0a14);
    text->color = Color::Hex(0xfff4d6);
    label->AddComponent<LocalizedText>()->SetKey(std::string(TextKeys::ENDGAME_NO_SPACE));
    return popup;
}

void RegisterPopupEndGameTemplate()
{
    Resources::RegisterTemplate(std::string(PopupTemplateName(POPUP_TYPE::POPUP_ENDGAME)), BuildPopupEndGame);
}
