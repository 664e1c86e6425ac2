#pragma once

#include <cstdint>

// A local calendar date and time.
struct LocalDateTime {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Frame time, sampled once per frame by the frame loop.
class Time {
public:
    // Duration of this frame in scaled game time (capped at 1/3 s).
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Scaled game time since the engine started.
    static double GameTime();
    static double RealtimeSinceStartup();
    static std::uint64_t FrameCount();
    static float TimeScale();
    static void SetTimeScale(float scale);

    // Wall-clock time: seconds since 1970 and the local date. Tests move the
    // clock with SetClockOffset (a clock set back included).
    static std::int64_t UnixNow();
    static LocalDateTime Now();
    static void SetClockOffset(std::int64_t seconds);
    static std::int64_t ClockOffset();

    // Wall-clock seconds since the process started (for start-up figures):
    // from the start the system recorded for it where it tells (Linux,
    // Android), so loading the program counts; elsewhere from the moment
    // the program's statics were set up.
    static double SecondsSinceLaunch();

    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;
};
