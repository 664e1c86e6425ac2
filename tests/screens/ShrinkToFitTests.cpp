#include "platform/engine/Node.h"
#include "platform/engine/Text.h"
#include "platform/headless/TestDriver.h"
#include "ui/ShrinkToFit.h"

#include <gtest/gtest.h>

#include <string>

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

TEST(ShrinkToFit, AtItsFloorALineWrapsWhenItsRectHasRoomAndIsReportedWhenNot)
{
    // 50 letters: 1100 units wide at 40, still 385 at the floor of 14.
    const std::string longText = "A caption far too long for any button of the game";
    struct Case {
        Vector2 rect;
        bool wraps;
        bool fits;
    };
    const Case cases[] {
        { { 300.0f, 30.0f }, false, false }, // one line high: reported
        { { 300.0f, 90.0f }, true, true },   // room for lines: wraps
        { { 60.0f, 60.0f }, true, false },   // wrapping cannot save it either
    };
    for (const Case& k : cases) {
        TestDriver driver;
        Caption c = MakeCaption(k.rect, false);
        c.text->SetText(longText);
        driver.Step();
        SCOPED_TRACE(testing::Message() << k.rect.x << " x " << k.rect.y);
        EXPECT_GE(c.text->fontSize, 14.0f);
        EXPECT_EQ(c.text->wrap, k.wraps);
        EXPECT_EQ(c.fit->Fits(), k.fits);
        if (k.fits) {
            EXPECT_LE(c.text->PreferredHeight(), k.rect.y);
        }

        // A short text afterwards is one line at the designed size again.
        c.text->SetText("Hi");
        driver.Step();
        EXPECT_FALSE(c.text->wrap);
        EXPECT_FLOAT_EQ(c.text->fontSize, 40.0f);
        EXPECT_TRUE(c.fit->Fits());
    }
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
