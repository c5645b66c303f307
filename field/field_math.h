#pragma once
// Pieces of the field arithmetic shared by the checked integration and the
// fast one, so that both form every value in exactly the same way.

#include <cmath>

#include "field/power.h"

namespace field {

// Coulomb's constant, exact in every format.
inline constexpr long double kCoulomb = 9.0e9L;
// The extended number nearest one third (significand 0xAAAAAAAAAAAAAAAB).
inline constexpr long double kThird = 1.0L / 3.0L;

// Simpson intervals for a wire: 300, then 5000, 50000, 500000 strictly above
// 100, 1000 and 5000 m.
inline int IntervalsFor(float wireLength) {
    int n = 300;
    if (wireLength > 100.0f)
        n = 5000;
    if (wireLength > 1000.0f)
        n = 50000;
    if (wireLength > 5000.0f)
        n = 500000;
    return n;
}

// A power with exponent 1.5 of a double base, in extended precision.
using ThreeHalvesPower = long double (*)(double);

// ((x - s)^2 + y^2)^1.5 from the extended difference x - s: the difference,
// its square and the sum are each rounded to double. Faults cannot arise here
// for single inputs: every value stays far inside the double range, and a
// zero base gives a zero power.
template <ThreeHalvesPower Power = PowThreeHalves>
long double DistanceCubed(long double difference, float y) {
    const double d = static_cast<double>(difference);
    const double q1 = static_cast<double>(static_cast<long double>(d) * d);
    const long double q2 = static_cast<long double>(y) * y;
    return Power(static_cast<double>(q2 + q1));
}

// sqrt(x^2 + y^2) before its rounding to single: squares and sum extended,
// the sum rounded to double. No fault can arise before that last rounding.
inline long double MagnitudeExtended(float x, float y) {
    const long double sumOfSquares = static_cast<long double>(x) * x + static_cast<long double>(y) * y;
    return std::sqrt(static_cast<long double>(static_cast<double>(sumOfSquares)));
}

} // namespace field
