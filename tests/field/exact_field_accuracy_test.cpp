// The closed-form field held against the integrals along the wire, worked out
// numerically in quad precision (libquadmath, so native builds only).
//
// The reference integrates the plain integrands (x - s)/r^3 and y/r^3 with no
// closed form anywhere: the wire is cut into panels no wider than an eighth
// of their distance from the integrands' poles (s = x +- iy), so panels
// shrink geometrically toward the field point however close to the wire it
// lies, and each panel gets Simpson's rule on 512 intervals with one
// Richardson step. Doubling both refinements moves the reference by less
// than 3e-16 relative at every point below.
//
// The table includes the points where the textbook differences cancel
// (1/rb - 1/ra and ua/ra - ub/rb with both ends seen alike: far beyond an
// end, far away): computed that way they miss by up to 25 %; the rewritten
// forms (see exact_field.cpp) stay within a few units of double.
#include <gtest/gtest.h>

#include <quadmath.h>

#include <algorithm>
#include <iomanip>
#include <sstream>
#include <string>

#include "field/exact_field.h"

namespace {

using Quad = __float128;

struct Integrals {
    Quad x = 0, y = 0;  // of (x - s)/r^3 and y/r^3 over s
};

void AddPanel(Quad p, Quad q, Quad x, Quad y, Integrals& sum) {
    constexpr int kIntervals = 512;
    const Quad h = (q - p) / kIntervals;
    // Simpson on all the intervals and on every second one, at once.
    Integrals fine, coarse;
    for (int i = 0; i <= kIntervals; ++i) {
        const Quad t = x - (i == kIntervals ? q : p + i * h);
        const Quad r2 = t * t + y * y;
        const Quad r3 = r2 * sqrtq(r2);
        const int fineWeight = (i == 0 || i == kIntervals) ? 1 : (i % 2 != 0 ? 4 : 2);
        const int coarseWeight = (i % 2 != 0) ? 0 : ((i == 0 || i == kIntervals) ? 1 : (i % 4 != 0 ? 4 : 2));
        fine.x += fineWeight * (t / r3);
        fine.y += fineWeight * (y / r3);
        coarse.x += coarseWeight * (t / r3);
        coarse.y += coarseWeight * (y / r3);
    }
    const Quad fineScale = h / 3, coarseScale = 2 * h / 3;
    const Quad fx = fine.x * fineScale, fy = fine.y * fineScale;
    sum.x += fx + (fx - coarse.x * coarseScale) / 15;
    sum.y += fy + (fy - coarse.y * coarseScale) / 15;
}

void AddGraded(Quad p, Quad q, Quad x, Quad y, Integrals& sum) {
    if (p < x && x < q) {
        AddGraded(p, x, x, y, sum);
        AddGraded(x, q, x, y, sum);
        return;
    }
    const Quad gap = std::max({Quad(0), p - x, x - q});
    if (q - p <= sqrtq(gap * gap + y * y) / 8) {
        AddPanel(p, q, x, y, sum);
        return;
    }
    const Quad middle = (p + q) / 2;
    AddGraded(p, middle, x, y, sum);
    AddGraded(middle, q, x, y, sum);
}

struct Point {
    const char* where;
    double length, x, y;
};

// Density 2e-10 C/m throughout: the field scales with it exactly.
const Point kPoints[] = {
    {"AboveShortWire", 4, 0.3, 1},
    {"AboveShortWireNearItsEnd", 4, 1.95, 0.05},
    {"BesideShortWireEnd", 4, 2, 1},
    {"BeyondShortWireEnd", 4, 2.5, -0.5},
    {"OnTheAxisBeyondTheEnd", 4, 5, 0},
    {"OnTheAxisJustBeyondTheEnd", 4, -2.05, 0},
    {"NearTheAxisAboveTheWire", 4, 0.5, 1e-6},
    {"NearTheAxisBeyondTheEnd", 4, 2.001, -1e-6},
    {"FarBeyondTheEndNearTheAxis", 4, -300, 0.05},
    {"VeryFarBeyondTheEnd", 4, 3e5, 1},
    {"FarAway", 4, 1e4, 1e4},
    {"FarFromAShortPiece", 0.1, -1e3, 1e3},
    {"VeryFarFromAShortPiece", 0.1, 3e6, -4e6},
    {"AboveLongWire", 100, 0.05, 0.05},
    {"AboveLongerWire", 100.5, -0.05, 0.05},
    {"AboveLongWireNearItsEnd", 100, 49.95, 0.05},
    {"BeyondLongWireEnd", 100, 50.05, 0.05},
    {"BesideLongWire", 100, 60, -3},
    {"AboveLongestWire", 6000, 0.05, -0.05},
    {"BeyondLongestWireEnd", 6000, 3000.5, 0.1},
    {"NearLongestWireEndNearTheAxis", 6000, -2999.95, 1e-3},
    {"BesideLongestWire", 6000, 10, 10},
};

class ExactFieldAccuracy : public ::testing::TestWithParam<Point> {};

double RelativeError(double got, Quad reference) {
    return static_cast<double>(fabsq((Quad(got) - reference) / reference));
}

TEST_P(ExactFieldAccuracy, AgreesWithTheQuadPrecisionIntegral) {
    const Point& point = GetParam();
    constexpr double kDensity = 2e-10;
    const std::optional<field::ExactFieldValue> exact = field::ExactField(point.length, kDensity, point.x, point.y);
    ASSERT_TRUE(exact);

    Integrals integrals;
    AddGraded(-Quad(point.length) / 2, Quad(point.length) / 2, point.x, point.y, integrals);
    const Quad charge = Quad(9e9) * Quad(kDensity);
    const Quad ex = charge * integrals.x, ey = charge * integrals.y;
    const Quad e = sqrtq(ex * ex + ey * ey);

    const double errors[] = {RelativeError(exact->x, ex), point.y == 0 ? 0 : RelativeError(exact->y, ey),
                             RelativeError(exact->magnitude, e)};
    if (point.y == 0) {
        EXPECT_EQ(exact->y, 0);
    }
    const double worst = *std::max_element(std::begin(errors), std::end(errors));
    // A few units in the last place of double, far inside 1e-10.
    EXPECT_LE(worst, 1e-14) << "Ex " << errors[0] << ", Ey " << errors[1] << ", E " << errors[2];
    std::ostringstream text;
    text << std::scientific << std::setprecision(2) << worst;
    RecordProperty("worst_relative_error", text.str());
}

INSTANTIATE_TEST_SUITE_P(Points, ExactFieldAccuracy, ::testing::ValuesIn(kPoints),
                         [](const auto& info) { return std::string(info.param.where); });

} // namespace
