#pragma once
// The floating-point regime of the numeric code.
//
// Every intermediate is an Extended (64-bit significand, round to nearest
// even). Values are narrowed to float or double only through StoreSingle /
// RoundDouble, the points where an x87 unit with these faults unmasked would
// trap. Faults are detected by looking at operands and results, so results
// never depend on trap flags or compiler scheduling:
//   invalid operation  -> EInvalidOp   (0/0, and any NaN produced)
//   division by zero   -> EZeroDivide  (finite non-zero / 0)
//   overflow           -> EOverflow    (a finite value that rounds to infinity)
// Underflow, denormal operands and inexact results pass silently.

#include <limits>

#include "platform/errors.h"
#include "platform/extended.h"

static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559);

namespace platform {

[[noreturn]] void RaiseInvalidOp();
[[noreturn]] void RaiseZeroDivide();
[[noreturn]] void RaiseOverflow();

// Rounds an extended value to single precision once, to nearest even.
// Raises EOverflow where the finite value rounds beyond the single range.
inline float StoreSingle(Extended v) {
    const float f = v.ToFloat();
    if (__builtin_isinf(f) && !v.IsInf()) [[unlikely]]
        RaiseOverflow();
    return f;
}

// Rounds an extended value to double precision once, to nearest even.
inline double RoundDouble(Extended v) {
    const double d = v.ToDouble();
    if (__builtin_isinf(d) && !v.IsInf()) [[unlikely]]
        RaiseOverflow();
    return d;
}

// n / d in extended precision, faulting where the x87 divider would.
inline Extended Divide(Extended n, Extended d) {
    if (d.IsZero()) [[unlikely]] {
        if (n.IsZero() || n.IsNaN())
            RaiseInvalidOp();
        if (!n.IsInf())
            RaiseZeroDivide();
    }
    const Extended q = n / d;
    if (q.IsNaN()) [[unlikely]]
        RaiseInvalidOp();
    if (q.IsInf() && !n.IsInf()) [[unlikely]]
        RaiseOverflow();
    return q;
}

} // namespace platform
