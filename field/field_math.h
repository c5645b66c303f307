#pragma once
// Pieces of the field arithmetic shared by the checked integration and the
// fast one, so that both form every value in exactly the same way.

#include "field/power.h"
#include "platform/extended.h"

namespace field {

using platform::Extended;

// Coulomb's constant, 9e9: 25 significant bits, exact in every format.
inline constexpr double kCoulombConstant = 9.0e9;
inline constexpr Extended kCoulomb{kCoulombConstant};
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

// The composite Simpson rule's weight of interior sample i: 4 where i is
// odd, 2 where it is even.
constexpr int SimpsonWeight(int i) { return i % 2 != 0 ? 4 : 2; }

// The interior samples i = from .. n - 1 of the composite Simpson rule in
// increasing order: `visit(i, SimpsonWeight(i))` for each, until one returns
// false; returns whether all of them returned true. Every integration walks
// its samples through here; the one over the end samples and the last
// product are the caller's. (Forced inline: the vector kernels compile it
// for their own instruction sets.)
template <typename Visit>
[[gnu::always_inline]] inline bool WalkInteriorSamples(int n, Visit&& visit, int from = 1) {
    for (int i = from; i < n; ++i)
        if (!visit(i, SimpsonWeight(i)))
            return false;
    return true;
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
