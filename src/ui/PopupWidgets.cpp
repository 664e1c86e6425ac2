/*
 * Builds the common parts of popups: panels, texts, buttons, ribbons and the hidden body that
 * holds them. CreatePopupBody comes first and returns the node the other parts are added to.
 * Labels, captions and ribbon titles all pass through AddText, so they share its shadow outline
 * and shrinking.
 */
#include "ui/PopupWidgets.h"

#include "platform/Animator.h"
#include "platform/AnimationClip.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "ui/ShrinkToFit.h"
#include "screens/LocalizedText.h"

#include <algorithm>

namespace PopupWidgets {

namespace {

// The body grows from 0.6 (its resting scale while closed) past full size
// and settles, while it fades in: a quick, soft pop.
const AnimationClip& OpeningClip()
{
    // Built on the first call and then shared by every popup; being static, it outlives the
    // animators that keep its address.
    static const AnimationClip clip = [] {
        AnimationClip c;
        c.name = "PopupOpen";
        c.duration = 0.3f;
        // The track finds its target by name, so "Root" must match the child created in
        // CreatePopupBody.
        auto& scale = c.AddTrack("Root", AnimationClip::Property::Scale, AnimationClip::Curve::EaseOut);
        scale.keys = { { 0.0f, 0.6f }, { 0.18f, 1.05f }, { 0.3f, 1.0f } };
        auto& alpha = c.AddTrack("Root", AnimationClip::Property::Alpha, AnimationClip::Curve::EaseOut);
        // Full opacity comes at 0.14 s, before the scale peaks at 0.18 s, so the overshoot is seen
        // solid.
        alpha.keys = { { 0.0f, 0.0f }, { 0.14f, 1.0f } };
        return c;
    }();
    return clip;
}

constexpr float kPanelBorder = 64.0f;

} // namespace

Image* AddSliced(Node* parent, const std::string& name, std::string_view sprite, Vector2 position, Vector2 size,
    float border)
{
    Image* image = AddImage(parent, name, sprite, position, size);
    image->type = Image::Type::Sliced;
    image->border = border;
    return image;
}

Text* AddText(Node* parent, const std::string& name, Vector2 position, Vector2 size, const TextStyle& style)
{
    Node* node = AddNode(parent, name, position, size);
    Text* text = node->AddComponent<Text>();
    text->fontSize = style.fontSize;
    text->color = style.color;
    text->alignment = style.align;
    text->wrap = style.wrap;
    text->bold = style.bold;
    text->outline = style.outline;
    text->outlineColor = kShadow;
    ShrinkToFit* fit = node->AddComponent<ShrinkToFit>();
    fit->text = text;
    fit->designedSize = style.fontSize;
    // Half the designed size, but not below 14: a 40 text may shrink to 20, a 24 text only to 14.
    fit->smallestSize = std::max(14.0f, style.fontSize * 0.5f);
    return text;
}

Text* AddLabel(Node* parent, const std::string& name, std::string_view key, Vector2 position, Vector2 size,
    const TextStyle& style)
{
    Text* text = AddText(parent, name, position, size, style);
    text->GetNode()->AddComponent<LocalizedText>()->SetKey(std::string(key));
    return text;
}

Button* AddButton(Node* parent, const std::string& name, std::string_view sprite, Vector2 position, Vector2 size)
{
    Image* image = AddImage(parent, name, sprite, position, size);
    // The button shares the image's node and is pressed through it, so the image has to take
    // touches.
    image->raycastTarget = true;
    return image->GetNode()->AddComponent<Button>();
}

Text* AddButtonCaption(Button* button, std::string_view key, float fontSize, float offsetX)
{
    Node* node = button->GetNode();
    TextStyle style;
    style.fontSize = fontSize;
    style.bold = true;
    style.outline = 2.5f;
    // Captions sit a little above the centre: the button's bevel is at the
    // bottom.
    const Vector2 position { offsetX, 4.0f };
    // The offset counts twice because the caption stays centred on its shifted position. In a
    // 300-wide button with offset 30 the width is 200, reaching from -70 to 130, which keeps 20
    // free at the right edge.
    const Vector2 size { node->size.x - 40.0f - 2.0f * (offsetX < 0 ? -offsetX : offsetX), node->size.y - 16.0f };
    // With an empty key no LocalizedText is attached, and the caller writes the text itself.
    return key.empty() ? AddText(node, "Caption", position, size, style)
                       : AddLabel(node, "Caption", key, position, size, style);
}

Image* AddButtonIcon(Button* button, std::string_view icon, Vector2 position, float size)
{
    return AddImage(button->GetNode(), "Icon", icon, position, { size, size });
}

// Returns the inner "Root", not the popup. The outer node carries the animator and the active
// state, so showing the popup means activating the returned node's parent.
Node* CreatePopupBody(Node* parent, const std::string& name, Vector2 panelSize)
{
    Node* popup = AddNode(parent, name, {}, { 720.0f, 1280.0f });
    Animator* opening = popup->AddComponent<Animator>();
    opening->clip = &OpeningClip();
    Node* root = AddNode(popup, "Root", {}, panelSize);
    // The group lets the alpha track fade the panel and everything on it as one.
    root->AddComponent<CanvasGroup>();
    Image* panel = AddSliced(root, "Panel", "Sprites/UI/Popup/panel_slice", {}, panelSize, kPanelBorder);
    // The panel takes touches that miss every button, so they do not reach
    // the back panel or the board beneath.
    panel->raycastTarget = true;
    popup->SetActive(false);
    return root;
}

Text* AddRibbon(Node* root, std::string_view ribbonSprite, std::string_view titleKey, float y)
{
    Image* ribbon = AddImage(root, "Ribbon", ribbonSprite, { 0.0f, y });
    TextStyle style;
    style.fontSize = 40.0f;
    style.bold = true;
    style.outline = 3.0f;
    // The title hangs under the ribbon, so it follows the ribbon's y; 8 is measured from the
    // ribbon's centre.
    return AddLabel(ribbon->GetNode(), "Title", titleKey, { 0.0f, 8.0f }, { 420.0f, 80.0f }, style);
}

} // namespace PopupWidgets
