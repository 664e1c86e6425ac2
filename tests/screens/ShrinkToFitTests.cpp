#include "platform/Node.h"
#include "platform/Text.h"
#include "platform/headless/TestDriver.h"
#include "ui/ShrinkToFit.h"

#include <gtest/gtest.h>

namespace {

// The headless measure makes a Latin letter 0.55 em wide and lines 1.25 em
// high, so the sizes below are exact.
struct Caption {
    Text* text;
    ShrinkToFit* fit;
};

Caption MakeCaption(Vector2 size, bool wrap)
{
    Node* node = Node::Create("Caption");
    node->size = size;
    Caption c { node->AddComponent<Text>(), nullptr };
    c.text->wrap = wrap;
    c.fit = node->AddComponent<ShrinkToFit>();
    c.fit->text = c.text;
    c.fit->designedSize = 40.0f;
    c.fit->smallestSize = 14.0f;
    return c;
}

TEST(ShrinkToFit, ShrinksALongLineToItsWidthAndGrowsBackForAShortOne)
{
    TestDriver driver;
    Caption c = MakeCaption({ 220.0f, 60.0f }, false);
    c.text->SetText("Hello"); // 5 x 0.55 x 40 = 110 wide
    driver.Step();
    EXPECT_FLOAT_EQ(c.text->fontSize, 40.0f);

    c.text->SetText("Hello there, world"); // 18 letters: 396 wide at 40
    driver.Step();
    EXPECT_LT(c.text->fontSize, 40.0f);
    EXPECT_LE(c.text->PreferredWidth(), 220.0f);
    EXPECT_GT(c.text->PreferredWidth(), 180.0f) << "shrinks no more than it must";

    c.text->SetText("Hi");
    driver.Step();
    EXPECT_FLOAT_EQ(c.text->fontSize, 40.0f);
}

TEST(ShrinkToFit, NeverGoesBelowItsFloor)
{
    TestDriver driver;
    Caption c = MakeCaption({ 60.0f, 60.0f }, false);
    c.text->SetText("A caption far too long for any button of the game");
    driver.Step();
    EXPECT_FLOAT_EQ(c.text->fontSize, 14.0f);
}

TEST(ShrinkToFit, WrappedTextShrinksUntilItsLinesFitTheHeight)
{
    TestDriver driver;
    Caption c = MakeCaption({ 200.0f, 110.0f }, true);
    c.text->SetText("one two three four five six seven eight nine ten eleven twelve");
    driver.Step();
    EXPECT_LT(c.text->fontSize, 40.0f);
    EXPECT_LE(c.text->PreferredHeight(), 110.0f);
}

} // namespace
