#pragma once

#include "platform/base/Math.h"
#include "platform/engine/Component.h"
#include "ui/NumberAlignment.h"

#include <array>
#include <string_view>
#include <vector>

class Image;
class Node;
struct Sprite;

// A whole number drawn as a row of digit images. The component pools its
// own digit images (they are never destroyed), lays the row out by its
// alignment, and can roll the shown value up to a new one with a short scale
// pulse. Values must not be negative: there is no sprite for a minus sign.
class ImageNumber : public Component {
public:
    // Set in the scene.
    NUMBER_ALIGNMENT alignment = NUMBER_ALIGNMENT::CENTER;
    Vector2 m_number_size { 40.0f, 56.0f };
    float m_number_gap = 0.0f;
    // The widest the row may be drawn (0: any width). A longer number is
    // drawn with smaller digits and gaps, so it keeps to its place.
    float m_max_width = 0.0f;
    std::array<const Sprite*, 10> m_sprite_numbers {};

    // The shown digits, most significant first, and the spares.
    std::vector<Image*> m_list_img_number;
    std::vector<Image*> m_stack_img_number;
    Node* trans_show = nullptr;
    Node* trans_hide = nullptr;

    long long m_number_value = 0;
    // Where the next roll-up starts: the target of the last one that ended.
    long long m_before_value = 0;

    static constexpr int kInitialDigits = 10;
    static constexpr int kGrowDigits = 3;
    // The digits of the largest 64-bit value.
    static constexpr int kMaxDigits = 19;
    // A roll-up lasts 0.3 seconds.
    static constexpr float kRollRate = 10.0f / 3.0f;

    // Creates the "show" and "hide" holders and ten spare digits. Call once
    // before anything else.
    void Init();
    void CreateNumbers();
    void Push(Image* img_num);
    Image* Pop();

    float GetTotalWitdh() const;
    float GetTotalWitdh(int num_count) const;
    // How much a row of that many digits is drawn smaller to keep to the
    // widest width (1: not at all).
    float GetFitScale(int num_count) const;

    // Draws the value at once; a running roll-up is left alone.
    void SetNumber(long long value);
    // Redraws m_number_value.
    void SetNumber();
    // Rolls the shown value from the end of the last roll-up to `value`.
    void SetNumberEffect(long long value);
    // Colours every shown digit white with this alpha.
    void SetImageAlpha(float alpha);

    void ShowImages(int number_count);
    void SetPositionImages();
    void SetSprite(std::string_view str_number);

private:
    Routine NumberEffect();
};
