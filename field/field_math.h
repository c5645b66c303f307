#pragma once
// Pieces of the field arithmetic shared by the checked integration and the
// fast one, so that both form every value in exactly the same way.

#include "field/power.h"
#include "platform/extended.h"

namespace field {

using platform::Extended;

// Coulomb's constant, exact in every format.
inline constexpr Extended kCoulomb{9.0e9};
// The extended number nearest one third (significand 0xAAAAAAAAAAAAAAAB).
inline constexpr Extended kThird = Extended(1) / Extended(3);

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
using ThreeHalvesPower = Extended (*)(double);

// ((x - s)^2 + y^2)^1.5 from the extended difference x - s: the difference,
// its square and the sum are each rounded to double. Faults cannot arise here
// for single inputs: every value stays far inside the double range, and a
// zero base gives a zero power.
// ySquared is y * y in extended, the same for every sample of one point.
template <ThreeHalvesPower Power = PowThreeHalves>
Extended DistanceCubed(Extended difference, Extended ySquared) {
    const double d = difference.ToDouble();
    const double q1 = (Extended(d) * d).ToDouble();
    return Power((ySquared + q1).ToDouble());
}

template <ThreeHalvesPower Power = PowThreeHalves>
Extended DistanceCubed(Extended difference, float y) {
    return DistanceCubed<Power>(difference, Extended(y) * y);
}

// sqrt(x^2 + y^2) before its rounding to single: squares and sum extended,
// the sum rounded to double. No fault can arise before that last rounding.
inline Extended MagnitudeExtended(float x, float y) {
    const Extended sumOfSquares = Extended(x) * x + Extended(y) * y;
    return Sqrt(Extended(sumOfSquares.ToDouble()));
}

} // namespace field
