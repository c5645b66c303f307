#include "lesson/potential.h"

#include <cmath>
#include <limits>

#include "field/exact_field.h"
#include "lesson/geometry.h"
#include "lesson/logarithm.h"

namespace lesson {

namespace {

// r - along for r = |(along, y)|: where `along` is positive the difference
// of two near values becomes y^2 / (r + along), a quotient of positives.
double Excess(double r, double along, double y) { return along > 0 ? (y / (r + along)) * y : r - along; }

// k lambda ln(1 + 2L / w) with w = r1 + r2 - L: the potential of a point on
// the ellipse of that w.
double PotentialOfExcess(const Wire& wire, double w) {
    return kCoulomb * static_cast<double>(wire.chargeDensity) * Log1p(2.0 * wire.length / w);
}

} // namespace

std::optional<double> Potential(const Wire& wire, double x, double y) {
    if (field::OnTheWire(wire.length, x, y))
        return std::nullopt;
    const double c = wire.length / 2.0;
    if (wire.length == 0)
        return 0.0;
    const double r1 = Length(x + c, y), r2 = Length(x - c, y);
    return PotentialOfExcess(wire, Excess(r1, x + c, y) + Excess(r2, c - x, y));
}

std::optional<double> EllipseExcessForPotential(const Wire& wire, double volts) {
    if (wire.length <= 0 || wire.chargeDensity <= 0 || !(volts > 0) || !std::isfinite(volts))
        return std::nullopt;
    // The potential falls as the excess grows: bisection on w between the
    // least and the greatest normal double, which hold the excess of every
    // wire's equipotentials in any view, halving its logarithm's interval
    // each step (a geometric mean), down to neighbouring doubles.
    double low = std::numeric_limits<double>::min(), high = std::numeric_limits<double>::max();
    if (PotentialOfExcess(wire, low) < volts || PotentialOfExcess(wire, high) > volts)
        return std::nullopt;
    for (int step = 0; step < 200; ++step) {
        const double middle = std::sqrt(low) * std::sqrt(high);
        if (middle <= low || middle >= high)
            break;
        (PotentialOfExcess(wire, middle) > volts ? low : high) = middle;
    }
    return std::sqrt(low) * std::sqrt(high);
}

double DistanceToWire(const Wire& wire, double x, double y) { return field::DistanceToWire(wire.length, x, y); }

} // namespace lesson
