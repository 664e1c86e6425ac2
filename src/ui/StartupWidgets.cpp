/*
 * Builds the start-up widgets in layers: a node is placed and sized, an image or text component
 * goes onto it, and buttons and check rows are put together from those. The returned pointer lets
 * the caller adjust the widget further. Images start out ignoring the pointer, so the builders
 * that need touches switch raycastTarget on themselves.
 */
#include "ui/StartupWidgets.h"

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Toggle.h"
#include "tables/TableManager.h"

namespace StartupWidgets {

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
    image->raycastTarget = false;
    // Without a sprite there is no native size to take, so a zero size then stays zero.
    if (!sprite.empty()) {
        image->SetSprite(sprite);
        if (size == Vector2 {})
            image->SetNativeSize();
    }
    return image;
}

Text* AddText(Node* parent, const std::string& name, std::string text, Vector2 position, Vector2 size,
    const TextStyle& style)
{
    // The font size is used as given: nothing here shrinks a text that is too long for its rect.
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
    return label;
}

Button* AddButton(Node* parent, const std::string& name, std::string_view sprite, Vector2 position, Vector2 size)
{
    Image* image = AddImage(parent, name, sprite, position, size);
    image->raycastTarget = true;
    return image->GetNode()->AddComponent<Button>();
}

Text* AddButtonLabel(Button* button, std::string text, float fontSize)
{
    // The label's rect is worked out once from the button's present size, so size the button
    // first: 300 wide gives a label 276 wide.
    Node* node = button->GetNode();
    TextStyle style;
    style.fontSize = fontSize;
    style.bold = true;
    style.outline = 2.0f;
    style.color = Color::White();
    return AddText(node, "Label", std::move(text), { 0.0f, 4.0f }, { node->size.x - 24.0f, node->size.y }, style);
}

Toggle* AddCheckRow(Node* parent, const std::string& name, std::string label, Vector2 position, float width,
    float labelFontSize)
{
    constexpr float kBox = 64.0f;
    constexpr float kRowHeight = 84.0f;
    // A transparent rect over the whole row takes the touch.
    Image* hit = AddImage(parent, name, "", position, { width, kRowHeight }, Color::Clear());
    hit->raycastTarget = true;
    Node* row = hit->GetNode();
    Toggle* toggle = row->AddComponent<Toggle>();

    // Places count from the row's centre: at a width of 600 the box sits at -300 + 32 = -268,
    // flush with the left edge.
    const float boxX = -width * 0.5f + kBox * 0.5f;
    AddImage(row, "Box", "Sprites/UI/Toggles/checkbox", { boxX, 0.0f }, { kBox, kBox });
    Image* on = AddImage(row, "Checked", "Sprites/UI/Toggles/checkbox_on", { boxX, 0.0f }, { kBox, kBox });
    toggle->graphic = on->GetNode();
    on->GetNode()->SetActive(false);

    TextStyle style;
    style.fontSize = labelFontSize;
    style.align = Text::Align::Left;
    style.wrap = true;
    // The text gets what the box and a gap of 20 leave: 600 - 64 - 20 = 516.
    const float textWidth = width - kBox - 20.0f;
    AddText(row, "Label", std::move(label), { -width * 0.5f + kBox + 20.0f + textWidth * 0.5f, 0.0f },
        { textWidth, kRowHeight }, style);
    return toggle;
}

} // namespace StartupWidgets
