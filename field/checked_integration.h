#pragma once
// The integration in its plain order, every step checked for faults: Ex over
// all samples, then Ey, then the magnitude. Templates over the 1.5 power so
// that the benchmarks can time the same form with a general power function.

#include "field/field_math.h"
#include "field/field_state.h"
#include "platform/fpu.h"

namespace field::checked {

inline Extended ChargeFactor(const FieldState& state) { return kCoulomb * state.ChargeDensity; }

// The contribution per metre of wire at position s to Ex / Ey at the field point.
template <ThreeHalvesPower Power>
Extended IntegrandEx(const FieldState& state, float s) {
    const Extended difference = Extended(state.PointX) - s;
    return platform::Divide(ChargeFactor(state) * difference, DistanceCubed<Power>(difference, state.PointY));
}

template <ThreeHalvesPower Power>
Extended IntegrandEy(const FieldState& state, float s) {
    const Extended difference = Extended(state.PointX) - s;
    return platform::Divide(ChargeFactor(state) * state.PointY, DistanceCubed<Power>(difference, state.PointY));
}

// Composite Simpson rule from a to b over n intervals (IntervalsFor(WireLength)
// in the program), the running sum rounded to single after every term.
template <Extended (*Integrand)(const FieldState&, float)>
float Simpson(const FieldState& state, float a, float b, int n) {
    using platform::StoreSingle;
    const float h = StoreSingle((Extended(b) - a) / n);
    const float fa = StoreSingle(Integrand(state, a));
    float sum = StoreSingle(Integrand(state, b) + fa);
    WalkInteriorSamples(n, [&](int i, int weight) {
        const float s = StoreSingle(Extended(i) * h + a);
        sum = StoreSingle(Integrand(state, s) * weight + sum);
        return true;
    });
    return StoreSingle((Extended(sum) * h) * kThird);
}

template <ThreeHalvesPower Power>
float SimpsonEx(const FieldState& state, float a, float b, int n) { return Simpson<IntegrandEx<Power>>(state, a, b, n); }

template <ThreeHalvesPower Power>
float SimpsonEy(const FieldState& state, float a, float b, int n) { return Simpson<IntegrandEy<Power>>(state, a, b, n); }

// sqrt(x^2 + y^2): squares and sum extended, the sum rounded to double, the
// root rounded to single.
inline float Magnitude(float x, float y) { return platform::StoreSingle(MagnitudeExtended(x, y)); }

// The field over n intervals, as the program computes it over its own
// IntervalsFor(WireLength).
template <ThreeHalvesPower Power>
void ComputeField(FieldState& state, int n) {
    using platform::StoreSingle;
    const float a = StoreSingle(-Extended(state.WireLength) * 0.5);
    const float b = StoreSingle(Extended(state.WireLength) * 0.5);
    state.FieldX = SimpsonEx<Power>(state, a, b, n);
    state.FieldY = SimpsonEy<Power>(state, a, b, n);
    state.FieldMagnitude = Magnitude(state.FieldX, state.FieldY);
}

template <ThreeHalvesPower Power>
void ComputeField(FieldState& state) {
    ComputeField<Power>(state, IntervalsFor(state.WireLength));
}

} // namespace field::checked
