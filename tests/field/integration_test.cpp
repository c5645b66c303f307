/*
 * Checks the wire's field, summed over samples along the wire, against known values, interval
 * limits and faults. Each test but the interval one sets a wire and a point in FieldState;
 * ComputeField evaluates that record and stores the components and magnitude back in it, where the
 * tests read them. A fault is thrown before anything is stored. The expected numbers include the
 * integration's own error, so another interval count or rounding can break them even if it comes
 * closer to the exact field.
 */
#include <cmath>
#include <limits>

#include "field/field_math.h"
#include "field/integration.h"
#include "field_fixture.h"
#include "platform/errors.h"


namespace {

struct FieldCase {
    const char* name;
    float length;
    float x, y;
    double ex, ey, tolerance;  // tolerance: half a unit of the last digit given
};

// Marks an Ex that is not compared. NaN differs even from itself, so the test has to ask isnan; ==
// would not find it.
constexpr double kUnchecked = NAN;

class Integration : public FieldTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(Integration, MatchesKnownValues) {
    const FieldCase& c = GetParam();
    SetWire(c.length);
    SetPoint(c.x, c.y);
    ComputeField();
    if (!std::isnan(c.ex)) {
        EXPECT_NEAR(FieldState.FieldX, c.ex, c.tolerance);
    }
    EXPECT_NEAR(FieldState.FieldY, c.ey, c.tolerance);
}

// At 0.05 m from the 100 m wire the samples lie 100/300 = 0.33 m apart and give 162, where the
// exact field is about 72; at 100.5/5000 = 0.02 m apart they give 71.93.
INSTANTIATE_TEST_SUITE_P(
    Wires, Integration,
    ::testing::Values(
        // The single-precision running sum sits 2e-6 above the exact 3.2199379.
        FieldCase{"above_middle", 4, 0, 1, 0, 3.219940, 5e-7},
        FieldCase{"diagonal", 4, 5, 5, 0.0994518, 0.1077256, 5e-8},
        FieldCase{"above_end", 4, 2, 1, 1.363435, 1.746257, 5e-7},
        FieldCase{"on_axis_beyond", 4, 5, 0, 0.3428571, 0, 5e-8},
        // 300 intervals are far too coarse 5 cm from a 100 m wire...
        FieldCase{"coarse_100m", 100, 0, 0.05f, kUnchecked, 162.3616, 5e-5},
        // ...and 100.5 m switches to 5000 of them.
        FieldCase{"finer_100_5m", 100.5f, 0, 0.05f, kUnchecked, 71.92851, 5e-6},
        FieldCase{"long_2000m", 2000, 0, 1, kUnchecked, 3.599855, 5e-7},
        FieldCase{"long_6000m", 6000, 0, 1, kUnchecked, 3.599778, 5e-7}),
    [](const auto& info) { return info.param.name; });

// Contributions from the left and right halves cancel in Ex only up to rounding.
TEST_F(FieldTest, CentreColumnLeavesTinyNegativeResidueInEx) {
    SetWire(4);
    SetPoint(0, 1);
    ComputeField();
    EXPECT_LT(FieldState.FieldX, 0.0f);
    EXPECT_GT(FieldState.FieldX, -1e-6f);
}

// The step 4/300 has no exact binary form, so the middle sample misses 0 by a rounding residue: a
// huge finite field instead of 0/0.
TEST_F(FieldTest, MiddleOfWireFallsBetweenSamples) {
    SetWire(4);
    SetPoint(0, 0);
    ComputeField();
    EXPECT_NEAR(FieldState.FieldX, -6.82e12, 0.005e12);
    EXPECT_EQ(FieldState.FieldY, 0.0f);
    EXPECT_EQ(FieldState.FieldMagnitude, -FieldState.FieldX);
}

TEST_F(FieldTest, MagnitudeIsRootOfSquares) {
    SetWire(4);
    SetPoint(5, 5);
    ComputeField();
    EXPECT_NEAR(FieldState.FieldMagnitude, 0.1466133, 5e-8);
}

TEST_F(FieldTest, SimpsonIntervalsChangeStrictlyAboveEachLimit) {
    const std::pair<float, int> rows[] = {
        {0, 300},         {4, 300},
        {100, 300},       {std::nextafter(100.0f, 200.0f), 5000},
        {1000, 5000},     {std::nextafter(1000.0f, 2000.0f), 50000},
        {5000, 50000},    {std::nextafter(5000.0f, 6000.0f), 500000},
        {3e38f, 500000},
    };
    for (auto [length, n] : rows) {
        EXPECT_EQ(field::IntervalsFor(length), n) << length;
    }
}

// A field point exactly on a sample makes 0/0.
TEST_F(FieldTest, PointOnASampleIsInvalid) {
    // Counted from the left end in steps of 4/300 m, -1.8 is sample 15 and 1.2 is sample 240.
    const float points[] = {-2, 2, -1, -1.8f, -1.6f, -1.4f, 1.2f};
    for (float x : points) {
        SetWire(4);
        SetPoint(x, 0);
        FieldState.FieldX = FieldState.FieldY = FieldState.FieldMagnitude = 7;
        EXPECT_THROW(ComputeField(), platform::EInvalidOp) << x;
        EXPECT_EQ(FieldState.FieldX, 7.0f);
        EXPECT_EQ(FieldState.FieldY, 7.0f);
        EXPECT_EQ(FieldState.FieldMagnitude, 7.0f);
        EXPECT_EQ(FieldState.PointX, x);
    }
}

TEST_F(FieldTest, ZeroDensityOrLengthGivesZeroFieldOffTheSamples) {
    const std::pair<float, float> wires[] = {{4, 0}, {0, 2e-10f}};
    for (auto [length, density] : wires) {
        for (auto [x, y] : {std::pair{0.0f, 1.0f}, {5, 5}, {-3, 0}, {0.05f, 0}}) {
            SetWire(length, density);
            SetPoint(x, y);
            ComputeField();
            EXPECT_EQ(FieldState.FieldX, 0.0f) << length << " " << x << "," << y;
            EXPECT_EQ(FieldState.FieldY, 0.0f);
            EXPECT_EQ(FieldState.FieldMagnitude, 0.0f);
        }
    }
    // Zero charge does not prevent 0/0: a wire of no length has its samples at 0, and the 4 m wire
    // still has one at its end.
    SetWire(0);
    SetPoint(0, 0);
    EXPECT_THROW(ComputeField(), platform::EInvalidOp);
    SetWire(4, 0);
    SetPoint(2, 0);
    EXPECT_THROW(ComputeField(), platform::EInvalidOp);
}

// Scaled up from the -6.82e12 at 2e-10 C/m, the field at 5e13 would be about 1.7e36, well within a
// float; the running sum overflows first.
TEST_F(FieldTest, ExtremeDensityOverflowsTheSingleSum) {
    SetWire(4, 4e13f);
    SetPoint(0, 0);
    EXPECT_NO_THROW(ComputeField());
    SetWire(4, 5e13f);
    EXPECT_THROW(ComputeField(), platform::EOverflow);
}

} // namespace
