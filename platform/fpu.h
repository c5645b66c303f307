#pragma once
// The floating-point regime of the numeric code.
//
// Every intermediate is `long double`, the x87 80-bit format (64-bit
// significand, round to nearest even). Values are narrowed to float or double
// only through StoreSingle / RoundDouble, the points where an x87 unit with
// these faults unmasked would trap. Faults are detected by looking at operands
// and results, so results never depend on trap flags or compiler scheduling:
//   invalid operation  -> EInvalidOp   (0/0, and any NaN produced)
//   division by zero   -> EZeroDivide  (finite non-zero / 0)
//   overflow           -> EOverflow    (a finite value that rounds to infinity)
// Underflow, denormal operands and inexact results pass silently.

#include <cmath>
#include <limits>

#include "platform/errors.h"

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "long double must be the x87 80-bit extended format");
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559);

namespace platform {

[[noreturn]] void RaiseInvalidOp();
[[noreturn]] void RaiseZeroDivide();
[[noreturn]] void RaiseOverflow();

// Rounds an extended value to single precision once, to nearest even.
// Raises EOverflow where the finite value rounds beyond the single range.
inline float StoreSingle(long double v) {
    const float f = static_cast<float>(v);
    if (std::isinf(f) && !std::isinf(v)) [[unlikely]]
        RaiseOverflow();
    return f;
}

// Rounds an extended value to double precision once, to nearest even.
inline double RoundDouble(long double v) {
    const double d = static_cast<double>(v);
    if (std::isinf(d) && !std::isinf(v)) [[unlikely]]
        RaiseOverflow();
    return d;
}

// n / d in extended precision, faulting where the x87 divider would.
inline long double Divide(long double n, long double d) {
    if (d == 0.0L) [[unlikely]] {
        if (n == 0.0L || std::isnan(n))
            RaiseInvalidOp();
        if (!std::isinf(n))
            RaiseZeroDivide();
    }
    const long double q = n / d;
    if (std::isnan(q)) [[unlikely]]
        RaiseInvalidOp();
    if (std::isinf(q) && !std::isinf(n)) [[unlikely]]
        RaiseOverflow();
    return q;
}

} // namespace platform
