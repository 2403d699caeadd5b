#pragma once
// The battle's arithmetic: single precision, truncation toward zero at the points each rule
// names, and the guarded division the momentum skills need.
#include <cmath>
#include <limits>

namespace fightjs {

/// A float truncated toward zero into a 32-bit integer. The rules never leave that range; a
/// value outside it is held at its end, and not-a-number gives 0, rather than being undefined.
inline int Trunc(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

/// a / b, and 0 when b is 0: a momentum skill whose effect value is 0 gives nothing, never an
/// infinite bonus.
inline float Fen(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

}  // namespace fightjs
