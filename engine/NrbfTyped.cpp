#include "engine/NrbfTyped.h"

namespace engine::nrbf {

namespace {

// The .NET hash table sizes: the first entries of its prime table, then odd primes found by
// trial division that avoid (p - 1) divisible by 101.
constexpr int32_t kPrimes[] = {
    3,       7,       11,      17,      23,      29,     37,      47,      59,      71,      89,
    107,     131,     163,     197,     239,     293,    353,     431,     521,     631,     761,
    919,     1103,    1327,    1597,    1931,    2333,   2801,    3371,    4049,    4861,    5839,
    7013,    8419,    10103,   12143,   14591,   17519,  21023,   25229,   30293,   36353,   43627,
    52361,   62851,   75431,   90523,   108631,  130363, 156437,  187751,  225307,  270371,  324449,
    389357,  467237,  560689,  672827,  807403,  968897, 1162687, 1395263, 1674319, 2009191, 2411033,
    2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

bool IsPrime(int64_t n) {
    if (n < 2) return false;
    if (n % 2 == 0) return n == 2;
    for (int64_t d = 3; d * d <= n; d += 2)
        if (n % d == 0) return false;
    return true;
}

int64_t GetPrime(int64_t min) {
    for (int32_t p : kPrimes)
        if (p >= min) return p;
    for (int64_t i = min | 1; i < 0x7FFFFFFF; i += 2)
        if (IsPrime(i) && (i - 1) % 101 != 0) return i;
    return min;
}

}  // namespace

int32_t DictionaryHashSize(size_t count) {
    // A map made empty and filled one entry at a time: 3 buckets, then twice the count rounded
    // up to the next size whenever it is full.
    int64_t size = GetPrime(0);
    while (static_cast<int64_t>(count) > size) size = GetPrime(2 * size);
    return static_cast<int32_t>(size);
}

namespace {

constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kTicksPerDay = 86400 * kTicksPerSecond;
constexpr int64_t kMaxTicks = 3155378975999999999LL;  // 9999-12-31 23:59:59.9999999

}  // namespace

DateTime ToDateTime(const engine::LocalDateTime& t) {
    int64_t days = DaysFromCivil(t.year, t.month, t.day) - DaysFromCivil(1, 1, 1);
    int64_t ticks = days * kTicksPerDay + (t.hour * 3600LL + t.minute * 60LL + t.second) * kTicksPerSecond;
    if (ticks < 0) ticks = 0;
    if (ticks > kMaxTicks) ticks = kMaxTicks;
    return DateTime::Make(ticks, 2);
}

std::optional<engine::LocalDateTime> FromDateTime(DateTime d) {
    int64_t ticks = d.Ticks();
    if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
    int64_t days = ticks / kTicksPerDay;
    int64_t secs = (ticks % kTicksPerDay) / kTicksPerSecond;
    engine::LocalDateTime t;
    int64_t unixDays = days + DaysFromCivil(1, 1, 1);
    CivilFromDays(unixDays, t.year, t.month, t.day);
    t.hour = static_cast<int>(secs / 3600);
    t.minute = static_cast<int>(secs / 60 % 60);
    t.second = static_cast<int>(secs % 60);
    t.dayOfWeek = static_cast<int>(((unixDays % 7) + 11) % 7);  // 1970-01-01 was a Thursday (4)
    return t;
}

}  // namespace engine::nrbf
