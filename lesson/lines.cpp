#include "lesson/lines.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "lesson/geometry.h"
#include "lesson/potential.h"

namespace lesson {

namespace {

// Points along a curve this close together inside the detail box.
constexpr double kDetailStep = 0.1;  // m: two pixels
// The largest step of a curve's parameter, which runs over [-1, 1] for the
// half of an ellipse and over [0, 1) for a field line: about two degrees.
constexpr double kMaxParameterStep = 1.0 / 45;

// How far (x, y) lies outside the detail box; 0 inside.
double OutsideDetail(double x, double y) {
    return std::max({std::fabs(x) - kDetailHalfWidth, std::fabs(y) - kDetailHalfWidth, 0.0});
}

// The next parameter step along a curve moving at `speed` (m per unit of
// parameter) from a point `outside` the detail box by that much: fine
// inside, coarser farther out, but never farther than the box is, so that
// no chord between two points crosses it.
double ParameterStep(double speed, double outside) {
    if (speed <= 0)
        return kMaxParameterStep;
    return std::min(kMaxParameterStep, std::max(kDetailStep, outside) / speed);
}

// Multiples of a round step (1, 2 or 5 x 10^k) strictly between low and
// high, with the step that gives a count nearest eight.
std::vector<double> RoundValuesBetween(double low, double high) {
    std::vector<double> best;
    for (int k = -15; k <= 15; ++k)
        for (const double mantissa : {1.0, 2.0, 5.0}) {
            const double step = mantissa * PowerOfTen(k);
            const double first = std::floor(low / step) + 1, last = std::ceil(high / step) - 1;
            if (!(last >= first) || last - first > 40)
                continue;
            std::vector<double> values;
            for (double m = first; m <= last; ++m)
                values.push_back(m * step);
            if (best.empty() || std::abs(static_cast<double>(values.size()) - 8) < std::abs(static_cast<double>(best.size()) - 8))
                best = values;
        }
    return best;
}

// The conics in their rational forms, with +, -, * and / alone (the same
// bits everywhere, and no trigonometry to pay for): with q = 1 + t^2,
// cos = (1 - t^2) / q and sin = 2t / q, t = tan(angle / 2).

// The ellipse r1 + r2 = `axis` around the ends at +-c, closed, from (0, -b)
// round through (a, 0), (0, b) and (-a, 0): its right half for t from -1 to
// 1, then that half mirrored back.
std::vector<Point> Ellipse(double axis, double c) {
    const double a = axis / 2, b = std::sqrt((a - c) * (a + c));
    std::vector<Point> right;
    for (double t = -1;; ) {
        const double q = 1 + t * t;
        const double x = a * (1 - t * t) / q, y = b * 2 * t / q;
        right.push_back({x, y});
        if (t >= 1)
            break;
        const double speed = Length(a * 4 * t, b * 2 * (1 - t * t)) / (q * q);
        t = std::min(1.0, t + ParameterStep(speed, OutsideDetail(x, y)));
    }
    std::vector<Point> points = right;
    for (std::size_t i = right.size() - 1; i-- > 0;)
        points.push_back({-right[i].x, right[i].y});
    return points;
}

// The hyperbola branch r1 - r2 = 2 x0 from the wire's point x0 outward on
// the side of `sign` (+1 up, -1 down), until it leaves the detail box:
// x = x0 sec, y = sign b tan, b^2 = c^2 - x0^2; with t from 0 toward 1,
// sec = q / (1 - t^2) and tan = 2t / (1 - t^2).
std::vector<Point> FieldLine(double x0, double c, int sign) {
    const double b = std::sqrt((c - x0) * (c + x0));
    std::vector<Point> points;
    for (double t = 0; t < 1;) {
        const double q = 1 + t * t, r = 1 - t * t;
        const double x = x0 * q / r, y = sign * b * 2 * t / r;
        points.push_back({x, y});
        const double outside = OutsideDetail(x, y);
        if (outside > 0)
            break;
        const double speed = Length(x0 * 4 * t, b * 2 * q) / (r * r);
        t += ParameterStep(speed, outside);
    }
    return points;
}

} // namespace

Lines LinesOf(const Wire& wire) {
    Lines lines;
    if (wire.length <= 0 || wire.chargeDensity <= 0)
        return lines;
    lines.field = true;
    const double c = wire.length / 2.0;

    double low = *Potential(wire, kViewHalfWidth, kViewHalfWidth);
    for (const Point corner : {Point{-kViewHalfWidth, kViewHalfWidth}, Point{kViewHalfWidth, -kViewHalfWidth},
                               Point{-kViewHalfWidth, -kViewHalfWidth}})
        low = std::min(low, *Potential(wire, corner.x, corner.y));
    const double high = *Potential(wire, 0, 0.25);
    for (const double volts : RoundValuesBetween(low, high))
        if (const std::optional<double> axis = EllipseAxisForPotential(wire, volts))
            lines.equipotentials.push_back({volts, Ellipse(*axis, c)});

    // Equally spaced along the wire: eight on a short wire, one every two
    // metres or so on a long one; only those that can come into view (a
    // branch never comes nearer the middle than where it leaves the wire).
    const double count = std::max(8.0, std::ceil(wire.length / 2.0));
    const double spacing = wire.length / count;
    const bool even = std::fmod(count, 2.0) == 0;
    const double reach = std::min(c, kDetailHalfWidth);
    for (double k = std::ceil(-reach / spacing - 1); k * spacing <= reach + spacing; ++k) {
        const double x0 = (k + (even ? 0.5 : 0.0)) * spacing;
        if (std::fabs(x0) >= c || std::fabs(x0) > kDetailHalfWidth)
            continue;
        for (const int sign : {1, -1})
            lines.fieldLines.push_back(FieldLine(x0, c, sign));
    }
    if (c < kDetailHalfWidth) {
        lines.fieldLines.push_back({{c, 0}, {kDetailHalfWidth, 0}});
        lines.fieldLines.push_back({{-c, 0}, {-kDetailHalfWidth, 0}});
    }
    return lines;
}

} // namespace lesson
