/*
 * Builds the nodes of screens, popups and overlays in layers: AddNode places a node, AddImage and
 * AddText put a drawn component on one, and the buttons, toggles, ribbons and popup bodies are put
 * together from those. An image starts out ignoring the pointer, and the builders that need
 * touches (MakeButton, AddCover, CreatePopupBody) switch raycastTarget on afterwards. A text whose
 * style asks for Fit::Shrink gets a ShrinkToFit on its own node, which SameSize later looks up to
 * tie several texts to one size. The builders keep nothing between calls except the opening clip,
 * which the Animator of each popup body points to.
 */
#include "ui/UiKit.h"

#include "platform/engine/AnimationClip.h"
#include "platform/engine/Animator.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/ScreenAnchor.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Toggle.h"
#include "tables/TableManager.h"
#include "ui/LocalizedText.h"
#include "ui/ShrinkToFit.h"

#include <algorithm>
#include <cmath>

namespace UiKit {

namespace {

// The body grows from 0.6 (its resting scale while closed) past full size
// and settles, while it fades in: a quick, soft pop.
const AnimationClip& OpeningClip()
{
    // Built on the first call and kept until the program ends, because CreatePopupBody hands out
    // its address; a clip local to the call would leave the Animators with a dangling pointer.
    static const AnimationClip clip = [] {
        AnimationClip c;
        c.name = "PopupOpen";
        c.duration = 0.3f;
        // "Root" is the name CreatePopupBody gives the child that holds the panel, so the two
        // names must change together.
        auto& scale = c.AddTrack("Root", AnimationClip::Property::Scale, AnimationClip::Curve::EaseOut);
        scale.keys = { { 0.0f, 0.6f }, { 0.18f, 1.05f }, { 0.3f, 1.0f } };
        auto& alpha = c.AddTrack("Root", AnimationClip::Property::Alpha, AnimationClip::Curve::EaseOut);
        // Fully opaque at 0.14, before the scale peaks at 0.18, so the overshoot is not lost in
        // the fade.
        alpha.keys = { { 0.0f, 0.0f }, { 0.14f, 1.0f } };
        return c;
    }();
    return clip;
}

constexpr float kPanelBorder = 64.0f;
constexpr float kInsetBorder = 36.0f;
// The floor for a shrinking text whose style names no smallest size of its own; AddText applies
// it.
constexpr float kFloor = 14.0f;

} // namespace

std::string Tr(std::string_view key) { return TableManager::Instance().language.GetLanguageText(key); }

Node* AddNode(Node* parent, const std::string& name, Vector2 position, Vector2 size)
{
    Node* node = Node::Create(name, parent);
    node->localPosition = position;
    node->size = size;
    return node;
}

Image* AddImage(Node* parent, const std::string& name, std::string_view sprite, Vector2 position, Vector2 size,
    Color color)
{
    Node* node = AddNode(parent, name, position, size);
    Image* image = node->AddComponent<Image>();
    image->color = color;
    // Off by default so that a picture laid over a button or a toggle does not take the press
    // meant for the widget under it.
    image->raycastTarget = false;
    // With an empty path a zero size stays zero, as there is no sprite to take one from; flat
    // rectangles must be given their size.
    if (!sprite.empty()) {
        image->SetSprite(sprite);
        if (size == Vector2 {})
            image->SetNativeSize();
    }
    return image;
}

Image* AddSliced(Node* parent, const std::string& name, std::string_view sprite, Vector2 position, Vector2 size,
    float border)
{
    Image* image = AddImage(parent, name, sprite, position, size);
    image->type = Image::Type::Sliced;
    image->border = border;
    return image;
}

Image* AddPanel(Node* parent, const std::string& name, Vector2 position, Vector2 size)
{
    return AddSliced(parent, name, "Sprites/UI/Popup/panel_slice", position, size, kPanelBorder);
}

Image* AddInset(Node* parent, const std::string& name, Vector2 position, Vector2 size)
{
    return AddSliced(parent, name, "Sprites/UI/Popup/inset_slice", position, size, kInsetBorder);
}

TextStyle Style(float fontSize, Color color, bool bold, float outline)
{
    TextStyle style;
    style.fontSize = fontSize;
    style.color = color;
    style.bold = bold;
    style.outline = outline;
    return style;
}

Text* AddText(Node* parent, const std::string& name, std::string text, Vector2 position, Vector2 size,
    const TextStyle& style)
{
    Node* node = AddNode(parent, name, position, size);
    Text* label = node->AddComponent<Text>();
    label->SetText(std::move(text));
    label->fontSize = style.fontSize;
    label->color = style.color;
    label->alignment = style.align;
    label->verticalAlignment = style.valign;
    label->wrap = style.wrap;
    label->bold = style.bold;
    label->outline = style.outline;
    label->outlineColor = style.outlineColor;
    // Comes after all the style fields are set, because the fit depends on them: wrap decides
    // whether width or height counts, and bold and the outline widen the text.
    if (style.fit == Fit::Shrink) {
        ShrinkToFit* fit = node->AddComponent<ShrinkToFit>();
        fit->text = label;
        fit->designedSize = style.fontSize;
        // Without a size in the style, a 40 unit text may shrink to 20, a 24 unit one to 14 (half
        // would be 12), and a 12 unit one not at all, since the floor never exceeds the designed
        // size. A size given in the style is capped the same way but may go under 14.
        fit->smallestSize = style.smallestSize > 0.0f ? std::min(style.smallestSize, style.fontSize)
                                                      : std::min(style.fontSize, std::max(kFloor, style.fontSize * 0.5f));
        // Fitted at once, so a screen measured before its first frame (a
        // line under a link) sees the size it will be drawn at.
        fit->Fit();
    }
    return label;
}

float DrawnWidth(const Text& text)
{
    constexpr float kBoldWidth = 1.1f;
    // The outline counts once for each side: a bold text measured at 200 with an outline of 4 is
    // drawn 200 * 1.1 + 8 = 228 wide.
    return text.PreferredWidth() * (text.bold ? kBoldWidth : 1.0f) + 2.0f * text.outline;
}

// Null entries and texts without a ShrinkToFit (Fit::None) are skipped, so a caller can pass
// optional captions as they are. The members share ownership of the group; the pointer held here
// goes at the end of the call, and with it the group if nobody joined.
void SameSize(std::initializer_list<Text*> texts)
{
    auto group = std::make_shared<TypeGroup>();
    for (Text* text : texts)
        if (ShrinkToFit* fit = text ? text->GetNode()->GetComponent<ShrinkToFit>() : nullptr)
            fit->SetGroup(group);
}

Text* AddLabel(Node* parent, const std::string& name, std::string_view key, Vector2 position, Vector2 size,
    const TextStyle& style)
{
    // The text is looked up here as well as through LocalizedText, so that the fit made inside
    // AddText already measures the real words and not an empty string.
    Text* text = AddText(parent, name, Tr(key), position, size, style);
    text->GetNode()->AddComponent<LocalizedText>()->SetKey(std::string(key));
    return text;
}

Button* AddButton(Node* parent, const std::string& name, std::string_view sprite, Vector2 position, Vector2 size,
    Color color)
{
    return MakeButton(AddImage(parent, name, sprite, position, size, color));
}

// Undoes the raycastTarget = false of AddImage before adding the Button; without it the face would
// let the pointer through.
Button* MakeButton(Image* face)
{
    face->raycastTarget = true;
    return face->GetNode()->AddComponent<Button>();
}

Button* AddHitArea(Node* parent, const std::string& name, Vector2 position, Vector2 size)
{
    // The clear colour hides the rectangle only; raycastTarget is what makes it answer. The size
    // must not be zero, as there is no sprite to supply one.
    return MakeButton(AddImage(parent, name, "", position, size, Color::Clear()));
}

Image* AddCover(Node* parent, const std::string& name, Vector2 position, Vector2 size, Color color)
{
    Image* cover = AddImage(parent, name, "", position, size, color);
    cover->raycastTarget = true;
    return cover;
}

Text* AddButtonCaption(Button* button, std::string_view key, float fontSize, float offsetX)
{
    Node* node = button->GetNode();
    TextStyle style;
    style.fontSize = fontSize;
    style.bold = true;
    // The outline carries the white caption on the light part of a
    // gradient: it grows with the text and never goes under 4 units, two
    // pixels on a phone 360 pixels wide, and is dark enough that the
    // caption reads at 3:1 against it.
    style.outline = std::max(kLabelOutline, fontSize * 0.12f);
    style.outlineColor = kLabelEdge;
    // Captions sit a little above the centre: the button's bevel is at the
    // bottom.
    const Vector2 position { offsetX, 4.0f };
    // Reads the button's size as it is now, so the button needs its final size before it gets a
    // caption. The shift is taken off twice to keep the margin on the side the caption moves
    // towards: on a button 300 wide with offsetX 20 the caption is 300 - 40 - 40 = 220 wide, its
    // right edge at 20 + 110 = 130, still 20 short of the button's edge at 150.
    const Vector2 size { node->size.x - 40.0f - 2.0f * std::abs(offsetX), node->size.y - 16.0f };
    // With an empty key no LocalizedText is added, so a text the screen sets itself is not tied to
    // a key.
    return key.empty() ? AddText(node, "Caption", "", position, size, style)
                       : AddLabel(node, "Caption", key, position, size, style);
}

Image* AddButtonIcon(Button* button, std::string_view icon, Vector2 position, float size)
{
    return AddImage(button->GetNode(), "Icon", icon, position, { size, size });
}

// Box and mark are siblings under the parent, the mark added second to lie over the box. The mark
// is not hidden here; the caller sets it to match its option.
Node* AddCheckBox(Node* parent, Vector2 position, float size)
{
    AddImage(parent, "Box", "Sprites/UI/Toggles/checkbox", position, { size, size });
    return AddImage(parent, "Check", "Sprites/UI/Toggles/check_mark", position, { size, size })->GetNode();
}

Toggle* AddToggle(Node* parent, const std::string& name, Vector2 position, Vector2 size, std::string_view boxSprite,
    std::string_view markSprite)
{
    // Created without a sprite and given one afterwards, so the size passed in is kept and the box
    // picture is drawn at that size.
    Image* box = AddCover(parent, name, position, size, Color::White());
    if (!boxSprite.empty())
        box->SetSprite(boxSprite);
    Toggle* toggle = box->GetNode()->AddComponent<Toggle>();
    toggle->graphic = AddImage(box->GetNode(), "Check", markSprite, {}, size)->GetNode();
    return toggle;
}

Toggle* AddCheckRow(Node* parent, const std::string& name, std::string_view labelKey, Vector2 position, float width,
    float labelFontSize)
{
    constexpr float kBox = 64.0f;
    constexpr float kRowHeight = 84.0f;
    // A transparent rect over the whole row takes the touch.
    Node* row = AddCover(parent, name, position, { width, kRowHeight })->GetNode();
    Toggle* toggle = row->AddComponent<Toggle>();

    // The row's origin is its centre. For a width of 600 the box centre is -300 + 32 = -268, which
    // puts the box flush with the row's left edge.
    const float boxX = -width * 0.5f + kBox * 0.5f;
    AddImage(row, "Box", "Sprites/UI/Toggles/checkbox", { boxX, 0.0f }, { kBox, kBox });
    Image* on = AddImage(row, "Checked", "Sprites/UI/Toggles/checkbox_on", { boxX, 0.0f }, { kBox, kBox });
    toggle->graphic = on->GetNode();
    // Hidden to begin with, so a new row reads as unchecked, with the plain box showing.
    on->GetNode()->SetActive(false);

    TextStyle style;
    style.fontSize = labelFontSize;
    style.align = Text::Align::Left;
    style.wrap = true;
    // What is left after the box and a gap of 20: for a width of 600 it is 516, centred at -300 +
    // 64 + 20 + 258 = 42, so the label runs from -216 to the row's right edge at 300. The width
    // has to be well over 84 for a label to have room.
    const float textWidth = width - kBox - 20.0f;
    AddLabel(row, "Label", labelKey, { -width * 0.5f + kBox + 20.0f + textWidth * 0.5f, 0.0f },
        { textWidth, kRowHeight }, style);
    return toggle;
}

Text* AddRibbon(Node* parent, std::string_view ribbonSprite, std::string_view titleKey, float y, float titleWidth)
{
    Image* ribbon = AddImage(parent, "Ribbon", ribbonSprite, { 0.0f, y });
    TextStyle style;
    style.fontSize = 40.0f;
    style.bold = true;
    style.outline = kLabelOutline;
    style.outlineColor = kLabelEdge;
    // The title is a child of the ribbon, so it moves with it. The title is what the caller gets
    // back; the ribbon is its parent node.
    return AddLabel(ribbon->GetNode(), "Title", titleKey, { 0.0f, 8.0f }, { titleWidth, 80.0f }, style);
}

Node* CreatePopupBody(Node* parent, const std::string& name, Vector2 panelSize)
{
    Node* popup = AddNode(parent, name, {}, kCanvas);
    Animator* opening = popup->AddComponent<Animator>();
    opening->clip = &OpeningClip();
    // The opening clip moves this node alone, so a popup's widgets belong under it; one added to
    // the popup node itself would not grow and fade with the rest.
    Node* root = AddNode(popup, "Root", {}, panelSize);
    root->AddComponent<CanvasGroup>();
    Image* panel = AddPanel(root, "Panel", {}, panelSize);
    // The panel takes touches that miss every button, so they do not reach
    // the back panel or the board beneath.
    panel->raycastTarget = true;
    popup->SetActive(false);
    return root;
}

Node* CreateLayer(const std::string& name, Color backdrop)
{
    // Checked before anything is created, so a call without an engine leaves no half-built layer
    // behind.
    Engine* engine = Engine::Current();
    if (!engine)
        return nullptr;
    Node* layer = AddCover(engine->PersistentRoot(), name, {}, kCanvas, backdrop)->GetNode();
    // The canvas size given above is only a start; the anchor then fits the layer to the screen,
    // so no strip at the edge lets touches through.
    ScreenAnchor::Fill(layer);
    return layer;
}

} // namespace UiKit
