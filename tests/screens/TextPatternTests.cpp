/*
 * Checks how TextPattern::Fill puts two arguments, Best and 1200, into a table of patterns.
 */
#include "ui/TextPattern.h"

#include <gtest/gtest.h>

namespace {

TEST(TextPattern, FillsNumberedPlaceholdersAndLeavesTheRestAlone)
{
    struct Case {
        const char* pattern;
        const char* expected;
    };
    // The index is read as a number, so {00} gives argument 0, while braces without a number
    // inside stay as written.
    const Case cases[] = {
        { "{0}  {1}", "Best  1200" },
        { "[{0}]", "[Best]" },
        { "{1} {0} {1}", "1200 Best 1200" },
        { "{2}", "{2}" },       // no such argument: shown as written
        { "{x} {} {", "{x} {} {" },
        { "no placeholder", "no placeholder" },
        { "{00}", "Best" },
        { "{99999}", "{99999}" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextPattern::Fill(c.pattern, { "Best", "1200" }), c.expected) << c.pattern;
}

} // namespace
