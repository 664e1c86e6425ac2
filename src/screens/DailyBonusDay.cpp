#include "screens/DailyBonusDay.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// Days from 1 January 1970 to a civil date of the proleptic Gregorian
// calendar (H. Hinnant's algorithm). 64-bit throughout, so no date a clock
// can report overflows.
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day)
{
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(year - era * 400);
    const unsigned doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

} // namespace

int DailyBonusDay::DayNumber(const LocalDateTime& when)
{
    const unsigned month = static_cast<unsigned>(std::clamp(when.month, 1, 12));
    const unsigned day = static_cast<unsigned>(std::clamp(when.day, 1, 31));
    const std::int64_t days = DaysFromCivil(when.year, month, day) - DaysFromCivil(EPOCH_YEAR, 1, 1);
    const std::int64_t seconds = days * 86400 + std::int64_t { when.hour } * 3600 + std::int64_t { when.minute } * 60
        + when.second;
    // Truncation toward zero, as a whole number of days: half a day before
    // the start is day 0, not day -1.
    const std::int64_t number = seconds / 86400;
    return static_cast<int>(std::clamp<std::int64_t>(number, INT_MIN, INT_MAX));
}
