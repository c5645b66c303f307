/*
 * Measures the Simpson rule's relative error against the closed form over a ladder of interval
 * counts and condenses the rows into one verdict. For each count MethodAt runs the field code's
 * own integration and a plain double sum, and passes both through RelativeError. The row whose
 * count equals programIntervals supplies programError, so Judge runs only once the table is
 * filled.
 */
#include "lesson/method.h"

#include <algorithm>
#include <cmath>

#include "field/exact_field.h"
#include "field/fast_field.h"
#include "field/field_math.h"
#include "field/integration.h"
#include "lesson/geometry.h"
#include "platform/errors.h"

namespace lesson {

namespace {

constexpr int kMostIntervals = 1'000'000;

// 10^(k/6) to three digits: about six steps a decade.
std::vector<int> IntervalCounts(int programIntervals) {
    static constexpr double kMantissas[] = {1, 1.47, 2.15, 3.16, 4.64, 6.81};
    std::vector<int> counts{programIntervals};
    for (int decade = 0; decade <= 6; ++decade)
        for (const double mantissa : kMantissas) {
            const double value = mantissa * PowerOfTen(decade);
            if (value > kMostIntervals)
                break;
            // Rounded to an even count, as Simpson's rule needs pairs of intervals: 14.7 gives 2 *
            // lround(7.35) = 14, while 1, 1.47 and 2.15 all give 2.
            counts.push_back(std::max(2, 2 * static_cast<int>(std::lround(value / 2))));
        }
    // unique drops only neighbouring equals, so the sort comes first; the program's n then has
    // exactly one row.
    std::sort(counts.begin(), counts.end());
    counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
    return counts;
}

// The composite Simpson rule over n intervals with every step and sum in
// double, and the integrand with B sqrt(B) for B^1.5: the rule alone, without
// the program's single-precision sums. Its |E|.
double DoubleSumsMagnitude(const Wire& wire, double x, double y, int n) {
    const double charge = kCoulomb * static_cast<double>(wire.chargeDensity);
    const double a = -wire.length / 2.0, h = static_cast<double>(wire.length) / n;
    double sumX = 0, sumY = 0;
    for (int i = 0; i <= n; ++i) {
        // The last sample is the wire's end itself, as a + n * h may round to a neighbouring
        // double.
        const double s = i == n ? -a : a + i * h;
        const double d = x - s, base = d * d + y * y;
        const double power = base * std::sqrt(base);
        const int weight = i == 0 || i == n ? 1 : field::SimpsonWeight(i);
        sumX += weight * (charge * d / power);
        sumY += weight * (charge * y / power);
    }
    return Length(sumX * h / 3, sumY * h / 3);
}

// Nothing for a value that is not finite, or where the exact field is zero or NaN and cannot
// divide.
std::optional<double> RelativeError(double value, double exact) {
    if (!std::isfinite(value) || !(exact > 0))
        return std::nullopt;
    return std::fabs(value - exact) / exact;
}

void Judge(Method& method, bool exactDefined) {
    if (!exactDefined) {
        method.verdict = MethodVerdict::Undefined;
        return;
    }
    if (!method.programError) {
        method.verdict = MethodVerdict::Faults;
        return;
    }
    if (*method.programError > 0.01) {
        method.verdict = MethodVerdict::NeverWithin;
        // Rows ascend in n, so the first hit is the smallest listed count that will do, judged by
        // the double sums.
        for (const MethodRow& row : method.rows)
            if (row.dbl && *row.dbl <= 0.01 && row.intervals > method.programIntervals) {
                method.verdict = MethodVerdict::NeedsIntervals;
                method.neededIntervals = row.intervals;
                return;
            }
        return;
    }
    // Where the single-precision sums stay well above the rule's own error,
    // their rounding, not the rule, sets the error.
    method.verdict = MethodVerdict::FallsAsPower4;
    // With a program error of 0.008, a double-sum error of 0.001 is below 0.008 / 4 = 0.002 and
    // changes the verdict; 0.003 does not.
    for (const MethodRow& row : method.rows)
        if (row.intervals == method.programIntervals && row.dbl && *row.dbl < *method.programError / 4)
            method.verdict = MethodVerdict::SumsSetTheError;
}

} // namespace

Method MethodAt(const Wire& wire, float x, float y) {
    Method method;
    method.programIntervals = field::IntervalsFor(wire.length);
    const std::optional<field::ExactFieldValue> exact = field::ExactField(wire.length, wire.chargeDensity, x, y);
    for (const int n : IntervalCounts(method.programIntervals)) {
        MethodRow row{n, std::nullopt, std::nullopt};
        if (exact) {
            // A fault at one n leaves only that row's single empty; its double sums and the later
            // counts still run.
            try {
                row.single = RelativeError(field::FieldWithIntervals({wire.length, wire.chargeDensity, x, y}, n).magnitude,
                                           exact->magnitude);
            } catch (const platform::PlatformError&) {
            }
            row.dbl = RelativeError(DoubleSumsMagnitude(wire, x, y, n), exact->magnitude);
        }
        if (n == method.programIntervals)
            method.programError = row.single;
        method.rows.push_back(row);
    }
    Judge(method, exact.has_value());
    return method;
}

} // namespace lesson
