#include "screens/PopupResult.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(PopupResultCountUp, RoundsHalvesToEvenAndEndsOnTheExactTarget)
{
    struct Case {
        long long target;
        float t;
        long long expected;
    };
    const Case cases[] = {
        { 5, 0.5f, 2 },   // 2.5 -> 2
        { 7, 0.5f, 4 },   // 3.5 -> 4
        { 100, 0.0f, 0 },
        { 100, -0.2f, 0 }, // before the start: clamped
        { 100, 0.333f, 33 },
        { 100, 1.7f, 100 }, // past the end: clamped
        { 0, 0.5f, 0 },
        // Single precision cannot hold every digit of a large score, but the
        // last step shows it exactly and nothing overflows on the way.
        { 123'456'789, 1.0f, 123'456'789 },
        { LLONG_MAX, 1.0f, LLONG_MAX },
        { LLONG_MAX, 2.0f, LLONG_MAX },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PopupResult::CountUpValue(c.target, c.t), c.expected) << c.target << " at " << c.t;
    EXPECT_NEAR(static_cast<double>(PopupResult::CountUpValue(LLONG_MAX, 0.5f)), 4.611686e18, 1e12);
}

} // namespace
