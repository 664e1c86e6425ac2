/*
 * Builds layers, images, panels, texts and buttons as nodes, and formats whole numbers with
 * commas. The widget builders create a node under the parent given, place it, add the component
 * and return that component, so a caller can adjust it further. CreatePanel and CreateButton start
 * from CreateImage, and a button's caption comes from CreateText. CreateLayer makes the root the
 * others are hung under, and it alone needs a running engine. No state is kept here between calls.
 */
#include "services/LocalScreenKit.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Node.h"

namespace LocalScreenKit {

namespace {
constexpr Vector2 kCanvas { 720.0f, 1280.0f };
}

// Answers null when no engine is running, so the caller must test the result before hanging
// anything under it.
Node* CreateLayer(const std::string& name, Color backdrop)
{
    Engine* engine = Engine::Current();
    if (!engine)
        return nullptr;
    Node* layer = Node::Create(name, engine->PersistentRoot());
    layer->size = kCanvas;
    Image* back = layer->AddComponent<Image>();
    back->color = backdrop;
    // The backdrop has to be a raycast target, because this is what stops a press from reaching
    // the game below.
    back->raycastTarget = true;
    return layer;
}

Image* CreateImage(Node* parent, const std::string& name, std::string_view sprite, Vector2 position, Vector2 size, Color color)
{
    Node* node = Node::Create(name, parent);
    node->localPosition = position;
    node->size = size;
    Image* image = node->AddComponent<Image>();
    if (!sprite.empty())
        image->SetSprite(sprite);
    image->color = color;
    return image;
}

Image* CreatePanel(Node* parent, const std::string& name, Vector2 position, Vector2 size)
{
    Image* panel = CreateImage(parent, name, "Sprites/UI/Popup/panel_slice", position, size);
    panel->type = Image::Type::Sliced;
    panel->border = 64.0f;
    return panel;
}

Text* CreateText(Node* parent, const std::string& name, const std::string& text, float fontSize, Vector2 position,
    Vector2 size, Color color, Text::Align alignment)
{
    Node* node = Node::Create(name, parent);
    node->localPosition = position;
    node->size = size;
    Text* label = node->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    label->wrap = true;
    return label;
}

Button* CreateButton(Node* parent, const std::string& name, std::string_view sprite, Vector2 position, Vector2 size,
    const std::string& label)
{
    Image* image = CreateImage(parent, name, sprite, position, size);
    Button* button = image->GetNode()->AddComponent<Button>();
    if (!label.empty()) {
        // The label hangs under the button's own node and takes its full size, so it moves with
        // the button and wraps inside it.
        Text* text = CreateText(image->GetNode(), "Label", label, 34.0f, { 0.0f, 4.0f }, size);
        text->bold = true;
        text->outline = 2.0f;
        text->outlineColor = Color::Hex(0x000000, 0.45f);
    }
    return button;
}

std::string Grouped(long long value)
{
    // The sign is set aside so that it never counts as a digit. For -1234567 the seven digits get
    // a comma where six and where three remain, which gives "-1,234,567".
    const bool negative = value < 0;
    // Widened to unsigned first: the magnitude of the smallest value does not fit.
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Without the i > 0 test a number such as 123456 would begin with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out.push_back(',');
        out.push_back(digits[i]);
    }
    return negative ? "-" + out : out;
}

} // namespace LocalScreenKit
