#include "Effects.h"
#include "Font.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(Font, AMissingFamilyIsRefusedInsteadOfReplacedByAnother)
{
    // fontconfig would answer with some fallback face; every caption would
    // then change without notice.
    EXPECT_THROW(art::Font("No Such Family Anywhere:style=Bold"), std::runtime_error);
}

TEST(Font, OutlinedTextHasItsFillCentredInsideEveryStroke)
{
    // Fill, stroke and outer stroke are separate renderings; if they were
    // misaligned every caption would show a lopsided outline.
    art::Font font("Noto Sans CJK KR:style=Bold");
    art::TextStyle style;
    style.outline = 5;
    style.outer = 3;
    art::TextMasks t = art::MakeText(font, "GAP 08", 60, style, 2);
    art::InkBox fill = art::FindInk(t.fill, 0.5f), stroke = art::FindInk(t.stroke, 0.5f), outer = art::FindInk(t.outer, 0.5f);
    ASSERT_GT(fill.Width(), 0);
    EXPECT_NEAR(fill.left - stroke.left, 5, 1);
    EXPECT_NEAR(stroke.right - fill.right, 5, 1);
    EXPECT_NEAR(fill.top - stroke.top, 5, 1);
    EXPECT_NEAR(stroke.bottom - fill.bottom, 5, 1);
    EXPECT_NEAR(stroke.left - outer.left, 3, 1);
    EXPECT_NEAR(outer.bottom - stroke.bottom, 3, 1);
}

} // namespace
