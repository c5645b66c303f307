/*
 * Compares a charged wire's field, as the program computes it and in closed form, with the fields
 * of a line and a point charge along one perpendicular. ProfileAlong picks the distances first,
 * evaluates them as one batch, then joins the results by index into rows. The limits of the two
 * shapes come from a separate search on the closed form, so they do not depend on which distances
 * were tabulated.
 */
#include "lesson/profile.h"

#include <cmath>
#include <functional>
#include <limits>

#include "field/exact_field.h"
#include "field/fast_field.h"
#include "field/integration.h"
#include "lesson/geometry.h"
#include "platform/errors.h"

namespace lesson {

namespace {

constexpr double kTolerance = 0.01;
// The largest distance a field point can have: a probe's coordinates are
// single precision.
constexpr double kFarthest = 1e37;

// The first value to reach `until` is still included, so 150 ends the list at 160.
std::vector<double> Distances(double until) {
    static constexpr double kMantissas[] = {1, 1.25, 1.6, 2, 2.5, 3.15, 4, 5, 6.3, 8};
    std::vector<double> distances;
    for (int decade = -2; decade < 38; ++decade)
        for (const double mantissa : kMantissas) {
            const double d = mantissa * PowerOfTen(decade);
            if (d > kFarthest)
                return distances;
            distances.push_back(d);
            if (d >= until)
                return distances;
        }
    return distances;
}

std::optional<double> Exact(const Wire& wire, double x, double d) {
    const std::optional<field::ExactFieldValue> exact = field::ExactField(wire.length, wire.chargeDensity, x, d);
    return exact ? std::optional(exact->magnitude) : std::nullopt;
}

// The program's E at each distance: the fields of one wire side by side, and
// where the fast form declines, the checked one, which raises any fault.
std::vector<std::optional<double>> Numerical(const Wire& wire, float x, const std::vector<double>& distances) {
    std::vector<field::FieldQuery> queries;
    for (const double d : distances)
        queries.push_back({wire.length, wire.chargeDensity, x, static_cast<float>(d)});
    std::vector<std::optional<field::FieldValue>> fields(queries.size());
    field::FastFields(queries, fields);
    std::vector<std::optional<double>> values;
    for (std::size_t i = 0; i < queries.size(); ++i) {
        if (!fields[i]) {
            // A platform error leaves this entry empty and the loop goes on, so one faulting
            // distance does not cost the other rows.
            try {
                fields[i] = field::FieldChecked(queries[i]);
            } catch (const platform::PlatformError&) {
            }
        }
        // Empty results are pushed too, because the caller pairs values[i] with distances[i].
        values.push_back(fields[i] ? std::optional<double>(fields[i]->magnitude) : std::nullopt);
    }
    return values;
}

// Where `within(d)` changes, between `inside` (where it holds) and
// `outside`, by bisection of the logarithm of d.
double Boundary(const std::function<bool(double)>& within, double inside, double outside) {
    for (int step = 0; step < 200; ++step) {
        // The geometric mean halves the range in decades: 1e-9 and 1e40 give about 3.2e15. Either
        // end may be the larger one.
        const double middle = std::sqrt(inside) * std::sqrt(outside);
        if (middle == inside || middle == outside)
            break;
        (within(middle) ? inside : outside) = middle;
    }
    return inside;
}

// The error is relative to the exact value: 100.5 against 100 passes, 102 fails. A missing or zero
// exact value counts as not close, which also avoids dividing by zero.
bool Close(double model, std::optional<double> exact) {
    return exact && *exact > 0 && std::fabs(model / *exact - 1) <= kTolerance;
}

ProfileShapes Shapes(const Wire& wire, double x) {
    ProfileShapes shapes;
    if (wire.length <= 0 || wire.chargeDensity <= 0)
        return shapes;
    shapes.field = true;
    const double charge = kCoulomb * static_cast<double>(wire.chargeDensity);
    const double c = wire.length / 2.0;
    const auto nearPoint = [&](double d) {
        return Close(charge * wire.length / (x * x + d * d), Exact(wire, x, d));
    };
    constexpr double kNear = 1e-9, kFar = 1e40;
    // A line exactly through an end, such as x = 1 with length 2, counts as beyond the ends.
    if (std::fabs(x) < c) {
        const auto nearLine = [&](double d) { return Close(2 * charge / d, Exact(wire, x, d)); };
        // Boundary needs a start where the condition holds; if even the nearest distance fails,
        // the shape stays Nowhere.
        if (nearLine(kNear)) {
            shapes.line = ProfileShapes::Line::Near;
            shapes.lineUpTo = Boundary(nearLine, kNear, kFar);
        }
    } else {
        shapes.line = ProfileShapes::Line::BeyondTheEnds;
    }
    shapes.pointChargeBeyond = Boundary(nearPoint, kFar, kNear);
    return shapes;
}

} // namespace

Profile ProfileAlong(const Wire& wire, float x, std::optional<float> probedY) {
    Profile profile;
    profile.x = x;
    const double charge = kCoulomb * static_cast<double>(wire.chargeDensity);
    const double c = wire.length / 2.0;
    const std::vector<double> distances = Distances(std::max(100.0 * wire.length, 10.0));
    const std::vector<std::optional<double>> numerical = Numerical(wire, x, distances);
    for (std::size_t i = 0; i < distances.size(); ++i) {
        const double d = distances[i];
        // x is widened before squaring, since a float such as 1e20 would overflow when squared in
        // single precision.
        ProfileRow row{d, numerical[i], Exact(wire, x, d), std::nullopt, charge * wire.length / (double(x) * x + d * d)};
        if (std::fabs(x) < c)
            row.line = 2 * charge / d;
        profile.rows.push_back(row);
    }
    // A probe on the axis, y = 0, has no distance to mark; otherwise the sign of y is dropped.
    if (probedY && *probedY != 0) {
        profile.probedDistance = std::fabs(*probedY);
        profile.probedExact = Exact(wire, x, *profile.probedDistance);
    }
    profile.shapes = Shapes(wire, x);
    return profile;
}

} // namespace lesson
