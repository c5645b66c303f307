#include "lesson/logarithm.h"

#include <cstdint>
#include <limits>

#include "platform/extended.h"

namespace lesson {

namespace {

using platform::Extended;

// ln 2 as the sum of two doubles, good to about 2^-106 before its rounding
// to the 64-bit significand.
const Extended kLn2 = Extended(0.6931471805599453) + Extended(2.3190468138462996e-17);

// 2 atanh(t) = ln((1 + t) / (1 - t)) for |t| <= 3 - 2 sqrt 2: the series
// 2 (t + t^3/3 + t^5/5 + ...), whose terms fall by t^2 <= 0.0295 each, below
// 2^-66 of the first after 14 of them.
Extended TwiceAtanh(Extended t) {
    const Extended t2 = t * t;
    Extended power = t, sum = t;
    for (int k = 3; k <= 31; k += 2) {
        power = power * t2;
        sum = sum + power / Extended(k);
    }
    return sum * Extended(2);
}

} // namespace

double Log1p(double z) {
    if (z == std::numeric_limits<double>::infinity())
        return z;
    if (!(z >= 0))
        return std::numeric_limits<double>::quiet_NaN();
    // 1 + z below sqrt 2: ln(1 + z) = 2 atanh(z / (2 + z)), with no rounding
    // of 1 + z to lose the digits of a small z.
    if (z < 0.41421356237309503)
        return TwiceAtanh(Extended(z) / (Extended(2) + Extended(z))).ToDouble();
    // Else 1 + z = m 2^e with m in [sqrt(1/2), sqrt 2): ln = e ln 2 + ln m.
    const Extended u = Extended(1) + Extended(z);
    int e = static_cast<int>(u.SignExponentBits() & 0x7FFF) - 16383;  // u in [2^e, 2^(e+1))
    Extended m = u * Extended::FromBits(static_cast<std::uint16_t>(16383 - e), 0x8000000000000000u);
    if (m >= Extended(1.4142135623730951)) {
        m = m * Extended(0.5);
        ++e;
    }
    return (Extended(e) * kLn2 + TwiceAtanh((m - Extended(1)) / (m + Extended(1)))).ToDouble();
}

} // namespace lesson
