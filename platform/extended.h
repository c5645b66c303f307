#pragma once
// Extended: the x87 80-bit extended format (64-bit significand with explicit
// integer bit, 15-bit exponent, subnormals, signed zeros, infinities, NaN),
// every operation rounded to nearest even at 64 bits. All the numeric code
// computes its intermediates in it.
//
// Where `long double` is that format the hardware does the work
// (HardwareExtended); elsewhere, and in builds configured with
// QUELVANE_SOFT_EXTENDED, our software arithmetic does (SoftExtended). The
// two give the same bits.
//
// Interface of both: construction from int, long long, float and double
// (exact); + - * / and unary -, Sqrt, comparisons (NaN unordered);
// ToFloat / ToDouble (one rounding to nearest even, infinite beyond the
// range), TruncateToInt64 (callers range-check first); IsNaN, IsInf,
// IsFinite, IsZero, SignBit; FromBits / SignExponentBits / SignificandBits
// for the 80-bit encoding.

#include "platform/hardware_extended.h"
#include "platform/soft_extended.h"

namespace platform {

#if defined(QUELVANE_HAVE_X87_EXTENDED) && !defined(QUELVANE_SOFT_EXTENDED)
using Extended = HardwareExtended;
#else
using Extended = SoftExtended;
#endif

} // namespace platform
