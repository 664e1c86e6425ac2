/*
 * Checks how a row of digit images shows a number: where the digits sit, how they move between the
 * shown list and the spare pool, and how a timed roll-up counts to its target. The fixture builds
 * a number from ten named sprites, so a test can read the picture back as text and as x positions.
 * SetNumber is checked straight after the call, while a roll-up needs frames from the driver.
 * Those tests step a frame first, then start the roll-up, then step on.
 */
#include "platform/base/Sprite.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/headless/TestDriver.h"
#include "ui/ImageNumber.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Digits 10 wide with a gap of 2: one step is 12 units.
class ImageNumberTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (int d = 0; d < 10; ++d)
            sprites[static_cast<std::size_t>(d)].path = "digit_" + std::to_string(d);
        number = Make(NUMBER_ALIGNMENT::CENTER);
    }

    // Builds a separate number on its own node, so a test can try several alignments. Sprites,
    // size and gap are filled in before Init, because Init already makes the first ten digits.
    ImageNumber* Make(NUMBER_ALIGNMENT alignment)
    {
        ImageNumber* n = Node::Create("Number")->AddComponent<ImageNumber>();
        n->alignment = alignment;
        n->m_number_size = { 10.0f, 20.0f };
        n->m_number_gap = 2.0f;
        for (std::size_t d = 0; d < 10; ++d)
            n->m_sprite_numbers[d] = &sprites[d];
        n->Init();
        return n;
    }

    // The digits the row shows, most significant first.
    static std::string Shown(const ImageNumber* n)
    {
        // The last character of a sprite's path is its digit; an image without a sprite adds '?',
        // so the comparison fails.
        std::string text;
        for (const Image* image : n->m_list_img_number)
            text += image->sprite ? image->sprite->path.back() : '?';
        return text;
    }

    static std::vector<float> Xs(const ImageNumber* n)
    {
        std::vector<float> xs;
        for (const Image* image : n->m_list_img_number)
            xs.push_back(image->GetNode()->localPosition.x);
        return xs;
    }

    TestDriver driver;
    std::array<Sprite, 10> sprites;
    ImageNumber* number = nullptr;
};

TEST_F(ImageNumberTest, EachAlignmentPlacesTheRowOnTheOrigin)
{
    struct Case {
        NUMBER_ALIGNMENT alignment;
        long long value;
        std::vector<float> xs;
    };
    // With n digits the first sits at -(n - 1) * 6 for CENTER, -(n - 1) * 12 for RIGHT and 0 for
    // LEFT; 1234 centred starts at -3 * 6 = -18. The value 9, cast to an alignment, is laid out
    // like LEFT.
    const Case cases[] = {
        { NUMBER_ALIGNMENT::CENTER, 7, { 0.0f } },
        { NUMBER_ALIGNMENT::CENTER, 42, { -6.0f, 6.0f } },
        { NUMBER_ALIGNMENT::CENTER, 123, { -12.0f, 0.0f, 12.0f } },
        { NUMBER_ALIGNMENT::CENTER, 1234, { -18.0f, -6.0f, 6.0f, 18.0f } },
        { NUMBER_ALIGNMENT::RIGHT, 123, { -24.0f, -12.0f, 0.0f } },
        { NUMBER_ALIGNMENT::RIGHT, 5, { 0.0f } },
        { NUMBER_ALIGNMENT::LEFT, 123, { 0.0f, 12.0f, 24.0f } },
        { static_cast<NUMBER_ALIGNMENT>(9), 12, { 0.0f, 12.0f } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.alignment) << " " << c.value);
        ImageNumber* n = Make(c.alignment);
        n->SetNumber(c.value);
        EXPECT_EQ(Shown(n), std::to_string(c.value));
        EXPECT_EQ(Xs(n), c.xs);
        EXPECT_FLOAT_EQ(n->GetTotalWitdh(), 10.0f * c.xs.size() + 2.0f * (c.xs.size() - 1));
    }
}

TEST_F(ImageNumberTest, AShorterNumberHandsBackTheFrontDigitsAndReusesTheRest)
{
    number->SetNumber(1234);
    const std::vector<Image*> before = number->m_list_img_number;
    number->SetNumber(56);
    ASSERT_EQ(number->m_list_img_number.size(), 2u);
    // The lowest places keep their images: those that showed 3 and 4 now show 5 and 6.
    EXPECT_EQ(number->m_list_img_number[0], before[2]);
    EXPECT_EQ(number->m_list_img_number[1], before[3]);
    EXPECT_EQ(Shown(number), "56");
    EXPECT_FALSE(before[0]->GetNode()->ActiveInHierarchy()) << "spare digits are hidden";
    EXPECT_EQ(before[0]->GetNode()->Parent(), number->trans_hide);

    number->SetNumber(0);
    EXPECT_EQ(Shown(number), "0");
}

TEST_F(ImageNumberTest, ThePoolGrowsByThreeOnlyWhenItRunsDry)
{
    number->SetNumber(1234567890); // the ten digits made at Init
    EXPECT_TRUE(number->m_stack_img_number.empty());
    number->SetNumber(123456789012LL);
    EXPECT_EQ(Shown(number), "123456789012");
    // Twelve digits need two more than the ten at hand; one growth adds three, so one is left
    // over.
    EXPECT_EQ(number->m_stack_img_number.size(), 1u);
    EXPECT_EQ(number->trans_show->ChildCount() + number->trans_hide->ChildCount(), 13u);
}

TEST_F(ImageNumberTest, ARollUpCountsUpForThreeTenthsOfASecondWithAScalePulse)
{
    constexpr float dt = 0.04f; // t grows by 0.1333 a frame: 8 steps pass 1
    driver.Step(1, dt);
    number->SetNumberEffect(1000);
    std::vector<long long> values { number->m_number_value };
    float peak = number->GetNode()->localScale.x;
    for (int frame = 1; frame <= 7; ++frame) {
        driver.Step(1, dt);
        values.push_back(number->m_number_value);
        peak = std::max(peak, number->GetNode()->localScale.x);
        // The roll-up takes its first step inside the call, so frame 7 is step eight and brings t
        // to 1.07. The end is acted on one frame later, and until then m_before_value keeps the
        // old value.
        EXPECT_EQ(number->m_before_value, 0) << "frame " << frame << ": still rolling";
    }
    driver.Step(1, dt); // the frame that finds t >= 1
    EXPECT_EQ(number->m_number_value, 1000);
    EXPECT_EQ(number->m_before_value, 1000);
    EXPECT_EQ(Shown(number), "1000");
    EXPECT_EQ(number->GetNode()->localScale, Vector3::One());
    EXPECT_GT(peak, 1.25f);
    EXPECT_LE(peak, 1.3f);
    EXPECT_GT(values.front(), 0);
    EXPECT_LT(values.front(), 200);
    for (std::size_t i = 1; i < values.size(); ++i)
        EXPECT_GE(values[i], values[i - 1]);
}

TEST_F(ImageNumberTest, OverlappingRollUpsEndOnTheValueGivenLast)
{
    struct Case {
        long long first;
        long long second;
    };
    // With 500 then 100 the later target is the smaller one, which catches code that would just
    // keep the larger.
    for (const Case c : { Case { 100, 500 }, Case { 500, 100 } }) {
        SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
        ImageNumber* n = Make(NUMBER_ALIGNMENT::RIGHT);
        driver.Step(1, 0.05f);
        n->SetNumberEffect(c.first);
        driver.Step(2, 0.05f);
        n->SetNumberEffect(c.second);
        // At 0.05 a frame t grows by 0.1667, so about six steps fill it and a later frame ends it.
        // By now the first has had 1 + 2 + 5 = 8 steps, the second 1 + 5 = 6.
        driver.Step(5, 0.05f); // the first one has ended, the second has not
        EXPECT_EQ(n->m_before_value, c.first);
        driver.Step(10, 0.05f);
        EXPECT_EQ(n->m_number_value, c.second);
        EXPECT_EQ(n->m_before_value, c.second);
        EXPECT_EQ(Shown(n), std::to_string(c.second));
        EXPECT_EQ(n->GetNode()->localScale, Vector3::One());
    }
}

TEST_F(ImageNumberTest, ARollUpToTheShownValueStillPulses)
{
    driver.Step(1, 0.05f);
    number->SetNumberEffect(30);
    driver.Step(10, 0.05f);
    number->SetNumberEffect(30);
    driver.Step(2, 0.05f);
    EXPECT_GT(number->GetNode()->localScale.x, 1.1f);
    EXPECT_EQ(number->m_number_value, 30);
    driver.Step(10, 0.05f);
    EXPECT_EQ(number->GetNode()->localScale, Vector3::One());
    EXPECT_EQ(Shown(number), "30");
}

TEST_F(ImageNumberTest, ARollUpBeyondTheThirtyTwoBitRangeNeverShowsAnOverflow)
{
    // Above 2^32 = 4294967296, so an unsigned 32-bit value cannot hold it either.
    constexpr long long big = 5'000'000'123LL;
    driver.Step(1, 0.05f);
    number->SetNumberEffect(big);
    // The checks come before the step, so the value left by the call itself is covered too.
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_GE(number->m_number_value, 0);
        EXPECT_LE(number->m_number_value, big);
        for (const Image* image : number->m_list_img_number)
            EXPECT_NE(image->sprite, nullptr);
        driver.Step(1, 0.05f);
    }
    EXPECT_EQ(number->m_number_value, big);
    EXPECT_EQ(Shown(number), std::to_string(big));
}

TEST_F(ImageNumberTest, AHiddenNumberTakesItsValueAtOnceAndRollsOnFromThere)
{
    driver.Step(1, 0.05f);
    number->GetNode()->SetActive(false);
    // No frame runs between this call and the check, so the call itself must set 700.
    number->SetNumberEffect(700);
    EXPECT_EQ(Shown(number), "700");
    number->GetNode()->SetActive(true);
    number->SetNumberEffect(800);
    // A roll-up from 0 would stand near 800 / 6 = 133 after its first step and fail here.
    EXPECT_GE(number->m_number_value, 700) << "the roll-up starts from the value shown";
    driver.Step(10, 0.05f);
    EXPECT_EQ(Shown(number), "800");
}

TEST_F(ImageNumberTest, FadingChangesTheShownDigitsOnly)
{
    number->SetNumber(12345);
    number->SetNumber(12);
    // Two of the ten digits are shown and eight lie in the pool. The spares must stay white, or a
    // longer number could later take a faded one.
    number->SetImageAlpha(0.25f);
    for (const Image* image : number->m_list_img_number)
        EXPECT_EQ(image->color, (Color { 1.0f, 1.0f, 1.0f, 0.25f }));
    for (const Image* image : number->m_stack_img_number)
        EXPECT_EQ(image->color, Color::White());
}

} // namespace
