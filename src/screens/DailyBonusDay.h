#pragma once

#include "platform/engine/Time.h"

// The daily bonus counts calendar days from a fixed start: the day number
// is the whole number of days, truncated, from 1 January 2010 00:00 to a
// local date and time. Dates before 2 January 2010 give 0 or less and never
// grant a bonus (the stored day starts at 0).
class DailyBonusDay {
public:
    static constexpr int EPOCH_YEAR = 2010;

    static int DayNumber(const LocalDateTime& when);
    // The day number of the device's current local date and time.
    static int Today() { return DayNumber(Time::Now()); }
};
