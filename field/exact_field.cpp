#include "field/exact_field.h"

#include <algorithm>
#include <cmath>

#include "field/field_math.h"

namespace field {
namespace {

// sqrt(u^2 + v^2) scaled by the larger magnitude, so that neither square
// overflows nor underflows. Built from correctly rounded operations only
// (unlike std::hypot, whose last bit differs between C libraries), so the
// window and the browser page show the same texts.
double Length(double u, double v) {
    const double m = std::max(std::fabs(u), std::fabs(v));
    if (m == 0)
        return 0;
    const double p = u / m, q = v / m;
    return m * std::sqrt(p * p + q * q);
}

} // namespace

// With the ends a = -L/2 and b = L/2, ua = x - a, ub = x - b and the end
// distances ra = |(ua, y)|, rb = |(ub, y)|, the integrals along the wire are
//   Ex = k lambda (1/rb - 1/ra)
//   Ey = k lambda (ua/ra - ub/rb) / y.
// Both differences cancel where the two ends look alike from the point: Ex
// everywhere away from the wire's middle, Ey beyond an end, where both
// quotients tend to 1. They are rewritten without a difference of nearly
// equal terms, using ra^2 - rb^2 = ua^2 - ub^2 = (ua - ub)(ua + ub) = L * 2x
// (both factors exact):
//   1/rb - 1/ra   = (ra - rb) / (ra rb) = L 2x / (ra rb (ra + rb))
//   ua/ra - ub/rb = (ua rb - ub ra) / (ra rb)
//                 = y^2 L 2x / (ra rb (ua rb + ub ra)).
// The last form serves beyond an end, where ua and ub share their sign so
// that ua rb + ub ra adds like terms; above the wire ua >= 0 >= ub and the
// plain form adds two terms of one sign. Every step is then a product,
// quotient, root or sum of like-signed terms, each good to an ulp or two.
std::optional<ExactFieldValue> ExactField(double length, double density, double x, double y) {
    if (OnTheWire(length, x, y))
        return std::nullopt;
    const double half = length / 2;
    const double charge = kCoulombConstant * density;
    const double ua = x + half, ub = x - half;
    const double ra = Length(ua, y), rb = Length(ub, y);
    const double twoX = 2 * x;

    ExactFieldValue field{};
    field.x = charge * (length * twoX / (ra * rb * (ra + rb)));
    if (y == 0)
        field.y = 0;
    else if (ua >= 0 && ub <= 0)
        field.y = charge * ((ua / ra - ub / rb) / y);
    else
        field.y = charge * (y * (length * twoX / (ra * rb * (ua * rb + ub * ra))));
    field.magnitude = Length(field.x, field.y);
    return field;
}

std::optional<ExactFieldValue> ExactField(const FieldState& state) {
    return ExactField(state.WireLength, state.ChargeDensity, state.PointX, state.PointY);
}

double DistanceToWire(double length, double x, double y) {
    const double half = length / 2;
    const double beyondEnd = x > half ? x - half : (x < -half ? -half - x : 0);
    return Length(beyondEnd, y);
}

} // namespace field
