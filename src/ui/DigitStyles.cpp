/*
 * Maps each digit style to a sprite folder, cell size and gap, and builds digit rows and single
 * signs from them. Both builders use the same lookups, so a sign fills a cell of the same size as
 * the digits of its style.
 */
#include "ui/DigitStyles.h"

#include "platform/base/Resources.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "ui/ImageNumber.h"
#include "ui/UiKit.h"

namespace DigitStyles {

std::string Folder(DigitStyle style)
{
    switch (style) {
    case DigitStyle::Score:
        return "Sprites/Digits/Score";
    case DigitStyle::Gold:
        return "Sprites/Digits/Gold";
    case DigitStyle::Effect:
    default:
        return "Sprites/Digits/Effect";
    }
}

Vector2 DigitSize(DigitStyle style)
{
    switch (style) {
    case DigitStyle::Score:
        return { 40.0f, 56.0f };
    case DigitStyle::Gold:
        return { 30.0f, 42.0f };
    case DigitStyle::Effect:
    default:
        return { 56.0f, 78.0f };
    }
}

// Negative gaps make neighbouring cells overlap: Score cells are 40 wide with a gap of -6, so
// digit centres lie 34 apart and three digits span 108.
float DigitGap(DigitStyle style)
{
    switch (style) {
    case DigitStyle::Score:
        return -6.0f;
    case DigitStyle::Gold:
        return -5.0f;
    case DigitStyle::Effect:
    default:
        return -12.0f;
    }
}

ImageNumber* AddImageNumber(Node* parent, const std::string& name, DigitStyle style, NUMBER_ALIGNMENT alignment,
    Vector2 position, float scale)
{
    Node* node = UiKit::AddNode(parent, name, position);
    node->localScale = Vector3 { scale, scale, 1.0f };
    ImageNumber* number = node->AddComponent<ImageNumber>();
    number->alignment = alignment;
    // Set before the caller runs Init, which creates the spare digit images at this size.
    number->m_number_size = DigitSize(style);
    number->m_number_gap = DigitGap(style);
    const std::string folder = Folder(style) + "/";
    // The array index must equal the digit drawn, because SetSprite picks the sprite by c - '0'.
    for (int d = 0; d <= 9; ++d)
        number->m_sprite_numbers[static_cast<std::size_t>(d)] = Resources::GetSprite(folder + std::to_string(d));
    return number;
}

Image* AddSign(Node* parent, const std::string& name, DigitStyle style, const std::string& sign, Vector2 position,
    float scale)
{
    Image* image = UiKit::AddImage(parent, name, "", position, DigitSize(style));
    image->GetNode()->localScale = Vector3 { scale, scale, 1.0f };
    image->sprite = Resources::GetSprite(Folder(style) + "/" + sign);
    return image;
}

} // namespace DigitStyles
