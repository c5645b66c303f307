// Near and far, and how good the integration is: the series against the
// closed form and the program's own integration.
#include <gtest/gtest.h>

#include <cmath>

#include "field/exact_field.h"
#include "field/fast_field.h"
#include "field/field_math.h"
#include "field/integration.h"
#include "lesson/method.h"
#include "lesson/profile.h"

namespace {

// On the perpendicular bisector the ratios to the two shapes are closed:
// line / exact = sqrt(1 + (d/c)^2), point / exact = sqrt(1 + (c/d)^2), so
// each is within 1 % up to (beyond) c sqrt(1.01^2 - 1) (c over it). The
// program words them (tests/app/explore_record_test.cpp).
TEST(Profile, SaysWhereTheWireLooksLikeALineAndWhereLikeAPoint) {
    const double root = std::sqrt(1.01 * 1.01 - 1);
    for (const float length : {4.0f, 100.0f, 1e12f}) {
        const double c = length / 2.0;
        const lesson::ProfileShapes shapes = lesson::ProfileAlong({length, 2e-10f}, 0, std::nullopt).shapes;
        EXPECT_TRUE(shapes.field);
        EXPECT_EQ(shapes.line, lesson::ProfileShapes::Line::Near);
        EXPECT_NEAR(shapes.lineUpTo, c * root, 1e-9 * c) << length;
        EXPECT_NEAR(shapes.pointChargeBeyond, c / root, 1e-9 * c / root) << length;
    }
    EXPECT_EQ(lesson::ProfileAlong({4, 2e-10f}, 3, std::nullopt).shapes.line,
              lesson::ProfileShapes::Line::BeyondTheEnds);
    EXPECT_EQ(lesson::ProfileAlong({1e-30f, 2e-10f}, 0, std::nullopt).shapes.line,
              lesson::ProfileShapes::Line::Nowhere);
    EXPECT_FALSE(lesson::ProfileAlong({0, 2e-10f}, 0, std::nullopt).shapes.field);
}

// Ten distances a decade from 0.01 m to at least 100 L; the program's own
// field at each, and the line only beside the wire.
TEST(Profile, HoldsTheProgramsFieldAndTheShapesAtEveryDistance) {
    const lesson::Wire wire{4, 2e-10f};
    const lesson::Profile profile = lesson::ProfileAlong(wire, 1, 0.5f);
    ASSERT_EQ(profile.rows.front().distance, 0.01);
    EXPECT_GE(profile.rows.back().distance, 400);
    EXPECT_EQ(profile.rows[10].distance, 0.1);
    for (const lesson::ProfileRow& row : profile.rows) {
        const field::FieldValue field = field::FieldAt({wire.length, wire.chargeDensity, 1, static_cast<float>(row.distance)});
        ASSERT_EQ(row.numerical, static_cast<double>(field.magnitude)) << row.distance;
        ASSERT_TRUE(row.line) << row.distance;
    }
    EXPECT_EQ(profile.probedDistance, 0.5);
    EXPECT_FALSE(lesson::ProfileAlong(wire, 3, std::nullopt).rows.front().line);
}

// The program's arithmetic at its own n is the readout's error; the rule's
// own error, with double sums, falls as n^-4 until rounding takes over.
TEST(Method, TheReadoutsErrorAndTheRulesFourthOrder) {
    const lesson::Wire wire{4, 2e-10f};
    const lesson::Method method = lesson::MethodAt(wire, 0, 1);
    EXPECT_EQ(method.programIntervals, 300);
    const double exact = field::ExactField(4, 2e-10f, 0, 1)->magnitude;
    const float readout = field::FieldAt({4, 2e-10f, 0, 1}).magnitude;
    EXPECT_EQ(method.programError, std::fabs(readout - exact) / exact);
    const auto errorAt = [&](int n) {
        for (const lesson::MethodRow& row : method.rows)
            if (row.intervals == n)
                return *row.dbl;
        ADD_FAILURE() << n << " intervals missing";
        return 0.0;
    };
    EXPECT_NEAR(errorAt(100) / errorAt(216), std::pow(216.0 / 100, 4), 0.01 * std::pow(216.0 / 100, 4));
    EXPECT_EQ(method.rows.front().intervals, 2);
    EXPECT_EQ(method.rows.back().intervals, 1'000'000);
    EXPECT_EQ(method.verdict, lesson::MethodVerdict::SumsSetTheError) << "the readout is off by its sums alone";
    EXPECT_EQ(lesson::MethodAt({6000, 2e-10f}, 0, 1).programIntervals, 500000);
}

TEST(Method, OnTheWireThereIsNoErrorToTell) {
    const lesson::Method method = lesson::MethodAt({4, 2e-10f}, 1, 0);
    for (const lesson::MethodRow& row : method.rows)
        EXPECT_FALSE(row.single || row.dbl);
    EXPECT_EQ(method.verdict, lesson::MethodVerdict::Undefined);
}

} // namespace
