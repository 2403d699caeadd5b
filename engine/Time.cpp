/*
 * Reads frame time from the runtime's clock and wall time from a replaceable function, and
 * converts between calendar dates and day counts. Now alone chooses between the replacement and
 * the system clock; Local and UnixSeconds both go through it, so one call to Set or SetFixed
 * changes them together.
 */
#include "engine/Time.h"

#include <ctime>

#include "engine/Runtime.h"

namespace engine {

float Time::deltaTime() { return static_cast<float>(Runtime::Get().clock().delta); }
float Time::unscaledDeltaTime() { return static_cast<float>(Runtime::Get().clock().unscaledDelta); }
float Time::time() { return static_cast<float>(Runtime::Get().clock().time); }
float Time::unscaledTime() { return static_cast<float>(Runtime::Get().clock().unscaledTime); }
double Time::timeExact() { return Runtime::Get().clock().time; }
double Time::unscaledTimeExact() { return Runtime::Get().clock().unscaledTime; }
float Time::timeScale() { return Runtime::Get().clock().timeScale; }
void Time::setTimeScale(float s) { Runtime::Get().clock().timeScale = s < 0 ? 0 : s; }
int64_t Time::frameCount() { return Runtime::Get().clock().frame; }

namespace {
WallClock::Fn& clockFn() {
    static WallClock::Fn fn;
    return fn;
}
}  // namespace

std::chrono::system_clock::time_point WallClock::Now() {
    auto& fn = clockFn();
    return fn ? fn() : std::chrono::system_clock::now();
}

LocalDateTime WallClock::Local() {
    std::time_t t = std::chrono::system_clock::to_time_t(Now());
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_wday};
}

int64_t WallClock::UnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
}

// H. Hinnant's civil algorithms.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // January and February count as the end of the year before, which puts the leap day last in
    // the counted year.
    y -= m <= 2;
    // Integer division rounds toward zero, so negative years are shifted first to round down: -1
    // becomes -400 / 400 = -1, not 0.
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    // Day within a year that starts on 1 March: 1 March gives 0, 1 April gives 155 / 5 = 31.
    int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the era is 4 and doe is 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    // Leap days are taken out before dividing by 365; doe 1460, the last day of a leap year, gives
    // 1459 / 365 = 3, where a plain division would give 4.
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March, so 0 becomes 3 and 10 becomes January, which then adds one to
    // the year below.
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

void WallClock::Set(Fn fn) { clockFn() = std::move(fn); }

void WallClock::SetFixed(const LocalDateTime& l) {
    std::tm tm{};
    tm.tm_year = l.year - 1900;
    tm.tm_mon = l.month - 1;
    tm.tm_mday = l.day;
    tm.tm_hour = l.hour;
    tm.tm_min = l.minute;
    tm.tm_sec = l.second;
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    tm.tm_isdst = -1;
    auto tp = std::chrono::system_clock::from_time_t(std::mktime(&tm));
    Set([tp] { return tp; });
}

}  // namespace engine
