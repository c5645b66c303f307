#pragma once
// Arctangent, sine and cosine of a double, in radians, as extended values
// that are the same bits on every processor and in both Extended backends:
// the work is done on integers alone, carried to about 120 bits and rounded
// once to the 64-bit significand.
//
// Accuracy: for every finite double the result is within one unit in the
// last place of the true value, and in practice correctly rounded (the error
// before the final rounding is below 2^-115 relative).
//
// Atan(v): in [-pi/2, pi/2]; Atan(+-0) = +-0, Atan(+-inf) = +-pi/2 rounded
//   to nearest.
// Sin(v), Cos(v): for every finite v, with a reduction modulo pi/2 that is
//   exact however large v is; Sin(+-0) = +-0, Cos(+-0) = 1.
// Any NaN result (a NaN argument, or Sin and Cos of an infinity) is the x87
// default NaN, Extended::FromBits(0xFFFF, 0xC000000000000000).

#include <cstdint>

#include "platform/extended.h"

namespace platform {

Extended Atan(double v);
Extended Sin(double v);
Extended Cos(double v);

namespace extended_math_detail {
// The leading constants, for the test that holds them against an independent
// value of pi: 2/pi after the binary point, most significant word first, and
// pi/2 in 1.127 fixed point, high word first.
extern const std::uint64_t kTwoOverPiWords[21];
extern const std::uint64_t kHalfPiWords[2];
} // namespace extended_math_detail

} // namespace platform
