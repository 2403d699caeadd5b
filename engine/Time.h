#pragma once
// Frame time and the injectable wall clock. Game code reads time only through these.
#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

/// Frame time, advanced once per frame by Runtime::Tick.
struct Time {
    static float deltaTime();          ///< scaled duration of this frame, in seconds
    static float unscaledDeltaTime();  ///< real duration of this frame
    static float time();               ///< scaled seconds since start
    static float unscaledTime();       ///< unscaled seconds since start
    static double timeExact();         ///< scaled seconds since start, double (for due times)
    static double unscaledTimeExact();
    static float timeScale();
    static void setTimeScale(float s);  ///< negative values are taken as 0
    static int64_t frameCount();        ///< frames completed; 0 before the first tick
};

/// Calendar date and time of day as the player's machine reports it.
struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int dayOfWeek = 4;  ///< 0 Sunday .. 6 Saturday
};

/// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and back.
int64_t DaysFromCivil(int64_t y, int m, int d);
void CivilFromDays(int64_t z, int& y, int& m, int& d);

/// The wall clock. Tests replace it with a fixed instant.
struct WallClock {
    using Fn = std::function<std::chrono::system_clock::time_point()>;
    static std::chrono::system_clock::time_point Now();
    static LocalDateTime Local();
    /// Seconds since the Unix epoch.
    static int64_t UnixSeconds();
    static void Set(Fn fn);  ///< nullptr restores the real clock
    /// Fixes the clock at a local date and time (tests).
    static void SetFixed(const LocalDateTime& t);
};

}  // namespace engine
