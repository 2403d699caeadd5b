#include "data/WeightedRandomizer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace WeightedRandomization::detail {

bool DecimalUnits(float w, __int128& out) {
    if (!std::isfinite(w)) return false;
    if (w == 0.0f) {
        out = 0;
        return true;
    }
    // "%.6e" rounds to 7 significant digits: d.dddddde[+-]XX
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(w));
    bool neg = buf[0] == '-';
    const char* p = buf + (neg ? 1 : 0);
    long long mant = 0;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') mant = mant * 10 + (*p - '0');
    if (*p != 'e') return false;
    int exp10 = std::atoi(p + 1);
    // value = mant * 10^(exp10 - 6); in units of 1e-28 that is mant * 10^(exp10 + 22)
    int shift = exp10 + 22;
    __int128 v = mant;
    if (shift >= 0) {
        if (shift > 30) return false;
        for (int i = 0; i < shift; ++i) v *= 10;
    } else {
        if (shift < -20) {
            v = 0;  // far below the precision of the sum
        } else {
            for (int i = 0; i < -shift; ++i) v /= 10;
        }
    }
    out = neg ? -v : v;
    return true;
}

}  // namespace WeightedRandomization::detail
