#include "ui/ImageNumber.h"

#include "platform/base/Log.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "ui/UiKit.h"

#include <algorithm>
#include <charconv>
#include <cmath>

void ImageNumber::Init()
{
    Node* self = GetNode();
    trans_show = Node::Create("show", self);
    trans_hide = Node::Create("hide", self);
    trans_hide->SetActive(false);
    // Room for the longest row the component can show (every digit of a
    // 64-bit value), so that a number longer than any before does not grow
    // the lists or the holders during play.
    constexpr std::size_t room = kMaxDigits + kGrowDigits;
    m_list_img_number.reserve(room);
    m_stack_img_number.reserve(room);
    trans_show->ReserveChildren(room);
    trans_hide->ReserveChildren(room);
    for (int i = 0; i < kInitialDigits; ++i)
        CreateNumbers();
}

void ImageNumber::CreateNumbers()
{
    Push(UiKit::AddImage(trans_hide, "Number", "", {}, m_number_size));
}

void ImageNumber::Push(Image* img_num)
{
    m_stack_img_number.push_back(img_num);
    img_num->GetNode()->SetParent(trans_hide, Node::KeepWorld::No);
}

Image* ImageNumber::Pop()
{
    if (m_stack_img_number.empty())
        for (int i = 0; i < kGrowDigits; ++i)
            CreateNumbers();
    Image* image = m_stack_img_number.back();
    m_stack_img_number.pop_back();
    Node* node = image->GetNode();
    node->SetParent(trans_show, Node::KeepWorld::No);
    node->localScale = Vector3::One();
    return image;
}

float ImageNumber::GetTotalWitdh() const { return GetTotalWitdh(static_cast<int>(m_list_img_number.size())); }

float ImageNumber::GetTotalWitdh(int num_count) const
{
    if (num_count <= 0)
        return 0.0f;
    const float natural = m_number_size.x * static_cast<float>(num_count) + m_number_gap * static_cast<float>(num_count - 1);
    return natural * GetFitScale(num_count);
}

float ImageNumber::GetFitScale(int num_count) const
{
    if (m_max_width <= 0.0f || num_count <= 0)
        return 1.0f;
    const float natural = m_number_size.x * static_cast<float>(num_count) + m_number_gap * static_cast<float>(num_count - 1);
    return natural > m_max_width ? m_max_width / natural : 1.0f;
}

void ImageNumber::SetNumber(long long value)
{
    m_number_value = value;
    SetNumber();
}

void ImageNumber::SetNumber()
{
    long long value = m_number_value;
    if (value < 0) {
        Log::Error("ImageNumber: negative value " + std::to_string(value) + " drawn as 0");
        value = 0;
    }
    // The decimal text goes into a local buffer: numbers that change every
    // frame must not touch the heap.
    char text[24];
    const auto result = std::to_chars(text, text + sizeof(text), value);
    const std::string_view digits(text, static_cast<std::size_t>(result.ptr - text));
    ShowImages(static_cast<int>(digits.size()));
    SetPositionImages();
    SetSprite(digits);
}

void ImageNumber::SetNumberEffect(long long value)
{
    m_number_value = value;
    if (!IsActiveAndEnabled()) {
        // A hidden number cannot run its roll-up; it takes the value at
        // once, so the next roll-up starts from what it should show.
        m_before_value = value;
        SetNumber();
        return;
    }
    StartRoutine(NumberEffect());
}

void ImageNumber::SetImageAlpha(float alpha)
{
    for (Image* image : m_list_img_number)
        image->color = Color { 1.0f, 1.0f, 1.0f, alpha };
}

void ImageNumber::ShowImages(int number_count)
{
    number_count = std::max(number_count, 0);
    // Surplus digits leave from the front, so the remaining images keep
    // their places at the end of the row.
    const auto count = static_cast<std::size_t>(number_count);
    if (m_list_img_number.size() > count) {
        const std::size_t surplus = m_list_img_number.size() - count;
        for (std::size_t i = 0; i < surplus; ++i)
            Push(m_list_img_number[i]);
        m_list_img_number.erase(m_list_img_number.begin(), m_list_img_number.begin() + static_cast<std::ptrdiff_t>(surplus));
    }
    while (m_list_img_number.size() < count)
        m_list_img_number.push_back(Pop());
}

void ImageNumber::SetPositionImages()
{
    const int n = static_cast<int>(m_list_img_number.size());
    const float scale = GetFitScale(n);
    const float step = (m_number_size.x + m_number_gap) * scale;
    float start = 0.0f;
    switch (alignment) {
    case NUMBER_ALIGNMENT::RIGHT:
        start = -step * static_cast<float>(n - 1);
        break;
    case NUMBER_ALIGNMENT::CENTER:
        if (n % 2 == 1)
            start = -step * static_cast<float>(n / 2);
        else
            start = -(step * static_cast<float>(n / 2 - 1) + 0.5f * step);
        break;
    default:
        start = 0.0f;
        break;
    }
    for (int i = 0; i < n; ++i) {
        Node* node = m_list_img_number[static_cast<std::size_t>(i)]->GetNode();
        node->localPosition = Vector3 { start + step * static_cast<float>(i), 0.0f, 0.0f };
        node->size = m_number_size * scale;
    }
}

void ImageNumber::SetSprite(std::string_view str_number)
{
    const std::size_t count = std::min(str_number.size(), m_list_img_number.size());
    for (std::size_t i = 0; i < count; ++i) {
        const char c = str_number[i];
        Image* image = m_list_img_number[i];
        image->sprite = (c >= '0' && c <= '9') ? m_sprite_numbers[static_cast<std::size_t>(c - '0')] : nullptr;
    }
}

Routine ImageNumber::NumberEffect()
{
    float t = 0.0f;
    const long long target = m_number_value;
    Node* self = GetNode();
    while (t < 1.0f) {
        t += Time::DeltaTime() * kRollRate;
        const float u = 2.0f * t;
        // Written as 1 + 0.3 * (1 - c) on the way down, which is exactly 1
        // at the end (1.3f - 0.3f is not).
        const float s = u < 1.0f ? 1.0f + 0.3f * Mathf::Clamp01(u) : 1.0f + 0.3f * (1.0f - Mathf::Clamp01(u - 1.0f));
        self->localScale = Vector3 { s, s, 1.0f };
        // NOTE: interpolated in single precision like every other tween, but
        // rounded into 64 bits and kept between the two ends, so that a
        // score beyond the 32-bit range rolls up coarsely instead of
        // overflowing into a negative number.
        const float from = static_cast<float>(m_before_value);
        const float to = static_cast<float>(target);
        const long long rounded = std::llrint(Mathf::Lerp(from, to, t));
        const long long low = std::min(m_before_value, target);
        const long long high = std::max(m_before_value, target);
        m_number_value = std::clamp(rounded, low, high);
        SetNumber();
        co_await NextFrame {};
    }
    m_number_value = target;
    m_before_value = target;
    SetNumber();
}
