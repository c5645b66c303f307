#pragma once
// The integration in its plain order, every step checked for faults: Ex over
// all samples, then Ey, then the magnitude. Templates over the 1.5 power so
// that the benchmarks can time the same form with a general power function.

#include "field/field_math.h"
#include "field/field_state.h"
#include "platform/fpu.h"

namespace field::checked {

inline Extended ChargeFactor() { return kCoulomb * FieldState.ChargeDensity; }

template <ThreeHalvesPower Power>
Extended IntegrandEx(float s) {
    const Extended difference = Extended(FieldState.PointX) - s;
    return platform::Divide(ChargeFactor() * difference, DistanceCubed<Power>(difference, FieldState.PointY));
}

template <ThreeHalvesPower Power>
Extended IntegrandEy(float s) {
    const Extended difference = Extended(FieldState.PointX) - s;
    return platform::Divide(ChargeFactor() * FieldState.PointY, DistanceCubed<Power>(difference, FieldState.PointY));
}

// Composite Simpson rule from a to b over IntervalsFor(WireLength) intervals,
// the running sum rounded to single after every term.
template <Extended (*Integrand)(float)>
float Simpson(float a, float b) {
    using platform::StoreSingle;
    const int n = IntervalsFor(FieldState.WireLength);
    const float h = StoreSingle((Extended(b) - a) / n);
    const float fa = StoreSingle(Integrand(a));
    float sum = StoreSingle(Integrand(b) + fa);
    for (int i = 1; i < n; ++i) {
        const float s = StoreSingle(Extended(i) * h + a);
        const int weight = (i % 2 != 0) ? 4 : 2;
        sum = StoreSingle(Integrand(s) * weight + sum);
    }
    return StoreSingle((Extended(sum) * h) * kThird);
}

// sqrt(x^2 + y^2): squares and sum extended, the sum rounded to double, the
// root rounded to single.
inline float Magnitude(float x, float y) { return platform::StoreSingle(MagnitudeExtended(x, y)); }

template <ThreeHalvesPower Power>
void ComputeField() {
    using platform::StoreSingle;
    const float a = StoreSingle(-Extended(FieldState.WireLength) * 0.5);
    const float b = StoreSingle(Extended(FieldState.WireLength) * 0.5);
    FieldState.FieldX = Simpson<IntegrandEx<Power>>(a, b);
    FieldState.FieldY = Simpson<IntegrandEy<Power>>(a, b);
    FieldState.FieldMagnitude = Magnitude(FieldState.FieldX, FieldState.FieldY);
}

} // namespace field::checked
