#include "lesson/lines.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "lesson/geometry.h"
#include "lesson/potential.h"

namespace lesson {

namespace {

// Points along a curve this close together inside the detail box.
constexpr double kDetailStep = 0.1;  // m: two pixels
// The most a curve's angle (the parameter its rational or tangent form
// stands for) turns in one step, about two degrees, so that a curve keeps
// its shape where it bends sharply; except over a chord shorter than a tenth
// of a pixel, where no bend shows (round a very short wire, where the whole
// of it happens within a hair of the middle).
constexpr double kMaxAngleStep = 0.04;  // rad
constexpr double kFinestStep = 0.005;   // m

// How far p lies outside the detail box, in the larger of its two
// coordinates' excesses; 0 inside.
double OutsideDetail(Point p) {
    return std::max({std::fabs(p.x) - kDetailHalfWidth, std::fabs(p.y) - kDetailHalfWidth, 0.0});
}

double Distance(Point p, Point q) { return Length(q.x - p.x, q.y - p.y); }

// The parameter after s (up to `end`) along the curve `at`, which moves at
// `speed` m per unit of parameter at s (above zero) and whose angle turns a
// radian per `perRadian` units there. Its chord from at(s) is no longer than
// a detail step inside the box, and outside it no longer than at(s) lies
// beyond it: the coordinate by which at(s) lies out then keeps the whole
// chord beyond the box's edge, less a detail step, so that no chord cuts
// across the view (nor one whose ends a record holds at some far distance,
// coordinate by coordinate). Always at least the next double, so that every
// walk ends.
template <typename Curve>
double NextParameter(const Curve& at, double s, double end, double speed, double perRadian) {
    const Point from = at(s);
    const double reach = std::max(kDetailStep, OutsideDetail(from));
    double step = std::min(reach / speed, std::max(kMaxAngleStep * perRadian, kFinestStep / speed));
    if (!(step <= end - s))
        step = end - s;
    // The speed changes along the step: shorter, in proportion, until the
    // chord is within reach, or until the step no longer moves s.
    for (double chord = Distance(from, at(s + step)); chord > reach && s + step > s;
         chord = Distance(from, at(s + step)))
        step *= 0.9 * reach / chord;
    return std::min(end, std::max(s + step, std::nextafter(s, end)));
}

// Multiples of a round step (1, 2 or 5 x 10^k) strictly between low and
// high, with the step that gives a count nearest eight; for potentials of
// every size (a very short wire's are as small as 10^-80 V).
std::vector<double> RoundValuesBetween(double low, double high) {
    std::vector<double> best;
    if (!(high > low) || !std::isfinite(high - low))
        return best;
    // The spread lies in [2^(e-1), 2^e), so a step of about an eighth of it
    // is 10^k for k within three below e log10 2 (|e| stays below 1100: the
    // conversion is in range).
    int e = 0;
    std::frexp(high - low, &e);
    const int around = static_cast<int>(std::floor(e * 0.30103));
    for (int k = around - 3; k <= around + 1; ++k)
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

// The conics in rational forms, with +, -, *, / and square roots alone (the
// same bits everywhere, and no trigonometry to pay for), each from the end
// of it where its parameter keeps the most digits.

// The equipotential whose excess is w around the wire of `length` (ends at
// +-c, c = length / 2): the ellipse with semi-axes a = c + w / 2 and b,
// b^2 = (a - c)(a + c) = (w / 2)(length + w / 2), both from w itself, which
// beside a long wire lies far below the last digit of c. Closed, from
// (0, -b) round through (a, 0), (0, b) and (-a, 0): its quarter from (0, b)
// to (a, 0), for t from 0 to 1 with t = tan(theta / 2), theta the angle
// from the minor axis (x = a sin theta, y = b cos theta), mirrored. In view
// t is about x / 2a: near zero, where a double keeps all its digits, however
// far away the ends are.
std::vector<Point> Ellipse(double w, double length) {
    const double h = w / 2, a = length / 2 + h, b = std::sqrt(h) * std::sqrt(length + h);
    const auto at = [a, b](double t) {
        const double q = 1 + t * t;
        return Point{a * (2 * t / q), b * ((1 - t) * (1 + t) / q)};
    };
    std::vector<Point> quarter;
    for (double t = 0;;) {
        quarter.push_back(at(t));
        if (t >= 1)
            break;
        const double q = 1 + t * t;
        const double speed = Length(a * 2 * ((1 - t) * (1 + t)), b * 4 * t) / (q * q);
        t = NextParameter(at, t, 1.0, speed, q / 2);
    }
    const std::size_t n = quarter.size();
    std::vector<Point> points;
    for (std::size_t i = 0; i < n; ++i)
        points.push_back({quarter[i].x, -quarter[i].y});
    for (std::size_t i = n - 1; i-- > 0;)
        points.push_back(quarter[i]);
    for (std::size_t i = 1; i < n; ++i)
        points.push_back({-quarter[i].x, quarter[i].y});
    for (std::size_t i = n - 1; i-- > 1;)
        points.push_back({-quarter[i].x, -quarter[i].y});
    points.push_back(points.front());
    return points;
}

// The hyperbola branch r1 - r2 = 2 x0 from the wire's point x0 outward on
// the side of `sign` (+1 up, -1 down), until it leaves the detail box:
// x = x0 sqrt(1 + u^2), y = sign b u, b^2 = c^2 - x0^2, for u from 0 on
// (u = tan phi, the branch's angle parameter). u keeps its digits where b
// is tiny, round a very short wire, whose branches run out to u = 10 m / b,
// and sqrt(1 + u^2) is taken without overflow.
std::vector<Point> FieldLine(double x0, double c, int sign) {
    const double b = std::sqrt((c - x0) * (c + x0));
    const auto at = [x0, b, sign](double u) { return Point{x0 * Length(1, u), sign * b * u}; };
    std::vector<Point> points;
    for (double u = 0;;) {
        const Point p = at(u);
        points.push_back(p);
        if (OutsideDetail(p) > 0)
            break;
        const double root = Length(1, u);
        const double speed = Length(x0 * (u / root), b);
        u = NextParameter(at, u, std::numeric_limits<double>::infinity(), speed, root * root);
    }
    return points;
}

// How far the field line that leaves the wire at x0 has moved along it by
// the height y, x0 (sqrt(1 + y^2 / b^2) - 1), and how far the equipotential
// through (0, y) has come down by x, y (1 - sqrt(1 - x^2 / a^2)), with
// b^2 = c^2 - x0^2 and a^2 = y^2 + c^2; both without cancellation.
double FieldLineDrift(double x0, double y, double c) {
    const double r = (y * y) / ((c - x0) * (c + x0));
    return x0 * r / (std::sqrt(1 + r) + 1);
}
double EquipotentialSag(double x, double y, double c) {
    const double r = (x * x) / (y * y + c * c);
    return y * r / (1 + std::sqrt(1 - r));
}

// What the view shows of the conics around the ends at +-c.
LinesView ViewOf(double c) {
    // A field line keeps within x0 b / c of its asymptote through the
    // middle, farthest at its vertex, never more than c / 2 (x0 = c / sqrt 2).
    // An equipotential's axes differ by a - b = c^2 / (a + b) < c^2 / 2b,
    // and every one drawn has b above a quarter metre (they lie below the
    // potential there): below c / 2 as well, for c up to a quarter metre.
    if (c / 2 <= kPixel)
        return LinesView::Radial;
    // The field lines that show leave the wire within the view's half-width
    // of the middle and move outward, the farther the more so: the one from
    // its edge drifts most by the view's top, as the equipotential through
    // the top of the view sags most at its sides.
    const double edge = kViewHalfWidth;
    if (c > edge && std::max(FieldLineDrift(edge, edge, c), EquipotentialSag(edge, edge, c)) <= kPixel)
        return LinesView::Parallel;
    return LinesView::Conics;
}

} // namespace

Lines LinesOf(const Wire& wire) {
    Lines lines;
    if (wire.length <= 0 || wire.chargeDensity <= 0)
        return lines;
    const double c = wire.length / 2.0;
    lines.view = ViewOf(c);

    double low = *Potential(wire, kViewHalfWidth, kViewHalfWidth);
    for (const Point corner : {Point{-kViewHalfWidth, kViewHalfWidth}, Point{kViewHalfWidth, -kViewHalfWidth},
                               Point{-kViewHalfWidth, -kViewHalfWidth}})
        low = std::min(low, *Potential(wire, corner.x, corner.y));
    const double high = *Potential(wire, 0, 0.25);
    for (const double volts : RoundValuesBetween(low, high))
        if (const std::optional<double> excess = EllipseExcessForPotential(wire, volts))
            lines.equipotentials.push_back({volts, Ellipse(*excess, wire.length)});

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
