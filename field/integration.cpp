#include "field/integration.h"

#include <cmath>

#include "field/power.h"
#include "platform/fpu.h"

namespace field {

using platform::Divide;
using platform::RoundDouble;
using platform::StoreSingle;

namespace {

// Coulomb's constant, exact in every format.
constexpr long double kCoulomb = 9.0e9L;
// The extended number nearest one third (significand 0xAAAAAAAAAAAAAAAB).
constexpr long double kThird = 1.0L / 3.0L;

// ((PointX - s)^2 + PointY^2)^1.5, the distance cubed, with the difference,
// its square and the sum each rounded to double where the original did.
long double DistanceCubed(float s) {
    const double d = RoundDouble(static_cast<long double>(FieldState.PointX) - s);
    const double q1 = RoundDouble(static_cast<long double>(d) * d);
    const long double q2 = static_cast<long double>(FieldState.PointY) * FieldState.PointY;
    const double base = RoundDouble(q2 + q1);
    return PowThreeHalves(base);
}

long double ChargeFactor() { return kCoulomb * FieldState.ChargeDensity; }

template <long double (*Integrand)(float)>
float Simpson(float a, float b) {
    const int n = SimpsonIntervals();
    const float h = StoreSingle((static_cast<long double>(b) - a) / n);
    const float fa = StoreSingle(Integrand(a));
    float sum = StoreSingle(Integrand(b) + fa);
    for (int i = 1; i < n; ++i) {
        const float s = StoreSingle(static_cast<long double>(i) * h + a);
        const int weight = (i % 2 != 0) ? 4 : 2;
        sum = StoreSingle(Integrand(s) * weight + sum);
    }
    return StoreSingle((static_cast<long double>(sum) * h) * kThird);
}

} // namespace

long double IntegrandEx(float s) {
    const long double p = DistanceCubed(s);
    const long double n = ChargeFactor() * (static_cast<long double>(FieldState.PointX) - s);
    return Divide(n, p);
}

long double IntegrandEy(float s) {
    const long double p = DistanceCubed(s);
    const long double n = ChargeFactor() * FieldState.PointY;
    return Divide(n, p);
}

int SimpsonIntervals() {
    int n = 300;
    if (FieldState.WireLength > 100.0f)
        n = 5000;
    if (FieldState.WireLength > 1000.0f)
        n = 50000;
    if (FieldState.WireLength > 5000.0f)
        n = 500000;
    return n;
}

float SimpsonEx(float a, float b) { return Simpson<IntegrandEx>(a, b); }
float SimpsonEy(float a, float b) { return Simpson<IntegrandEy>(a, b); }

float Magnitude(float x, float y) {
    const long double sumOfSquares = static_cast<long double>(x) * x + static_cast<long double>(y) * y;
    return StoreSingle(std::sqrt(static_cast<long double>(RoundDouble(sumOfSquares))));
}

void ComputeField() {
    const float a = StoreSingle(-static_cast<long double>(FieldState.WireLength) * 0.5L);
    const float b = StoreSingle(static_cast<long double>(FieldState.WireLength) * 0.5L);
    const float ex = SimpsonEx(a, b);
    FieldState.FieldX = ex;
    const float ey = SimpsonEy(a, b);
    FieldState.FieldY = ey;
    FieldState.FieldMagnitude = Magnitude(ex, ey);
}

} // namespace field
