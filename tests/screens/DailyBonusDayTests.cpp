#include "screens/DailyBonusDay.h"

#include <gtest/gtest.h>

namespace {

struct DayCase {
    LocalDateTime when;
    int day;
};

class DayNumber : public testing::TestWithParam<DayCase> {};

} // namespace

TEST_P(DayNumber, CountsWholeDaysSinceTheFirstOfJanuary2010)
{
    const DayCase& c = GetParam();
    EXPECT_EQ(DailyBonusDay::DayNumber(c.when), c.day)
        << c.when.year << "-" << c.when.month << "-" << c.when.day << " " << c.when.hour << ":" << c.when.minute;
}

INSTANTIATE_TEST_SUITE_P(Dates, DayNumber,
    testing::Values(
        DayCase { { 2010, 1, 1, 0, 0, 0 }, 0 },
        DayCase { { 2010, 1, 1, 23, 59, 59 }, 0 },
        DayCase { { 2010, 1, 2, 0, 0, 0 }, 1 },
        DayCase { { 2010, 2, 1, 12, 0, 0 }, 31 },
        DayCase { { 2011, 1, 1, 0, 0, 0 }, 365 },
        // 2012 is a leap year: 29 February exists and March comes a day later.
        DayCase { { 2012, 2, 29, 8, 0, 0 }, 789 },
        DayCase { { 2012, 3, 1, 8, 0, 0 }, 790 },
        DayCase { { 2024, 6, 15, 18, 30, 0 }, 5279 },
        // Before the start the count is truncated toward zero: half a day
        // before is still day 0, a day and a half before is day -1.
        DayCase { { 2009, 12, 31, 12, 0, 0 }, 0 },
        DayCase { { 2009, 12, 30, 12, 0, 0 }, -1 },
        DayCase { { 2009, 12, 30, 0, 0, 0 }, -2 },
        DayCase { { 1970, 1, 1, 0, 0, 0 }, -14610 }));

TEST(DayNumber, ADateFarInTheFutureDoesNotOverflow)
{
    EXPECT_EQ(DailyBonusDay::DayNumber({ 9999, 12, 31, 23, 59, 59 }), 2918286);
}
