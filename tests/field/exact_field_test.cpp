// Where the closed-form field has a value, and the distance to the wire. Its
// accuracy is measured in exact_field_accuracy_test.cpp (native builds).
#include <gtest/gtest.h>

#include <cmath>

#include "field/exact_field.h"

namespace {

struct Spot {
    double length, x, y;
    bool hasField;
};

TEST(ExactField, UndefinedOnTheWireItselfOnly) {
    const Spot spots[] = {
        {4, 0, 0, false},     {4, 0, -0.0, false},   {4, -2, 0, false},    {4, 2, -0.0, false},
        {4, 1.3, 0, false},   {0, 0, 0, false},      {4, 2.05, 0, true},   {4, -2.05, -0.0, true},
        {4, 0, 1e-30, true},  {0, 1e-30, 0, true},   {0, 0, 0.05, true},
    };
    for (const Spot& spot : spots)
        EXPECT_EQ(field::ExactField(spot.length, 2e-10, spot.x, spot.y).has_value(), spot.hasField)
            << spot.length << " m wire at " << spot.x << ", " << spot.y;
}

// Symmetry makes these components vanish exactly, not just nearly.
TEST(ExactField, OnTheAxisNoEyAndOnTheMidlineNoEx) {
    for (double x : {-7.0, -2.05, 2.0000001, 1e6}) {
        const auto field = field::ExactField(4, 2e-10, x, 0);
        ASSERT_TRUE(field);
        EXPECT_EQ(field->y, 0) << x;
        EXPECT_EQ(field->magnitude, std::abs(field->x)) << x;
    }
    for (double y : {-3.0, 0.05, 1e6}) {
        const auto field = field::ExactField(100, 2e-10, 0, y);
        ASSERT_TRUE(field);
        EXPECT_EQ(field->x, 0) << y;
        EXPECT_EQ(field->magnitude, std::abs(field->y)) << y;
    }
    const auto empty = field::ExactField(0, 2e-10, 0, 1);
    EXPECT_EQ(empty->x, 0);
    EXPECT_EQ(empty->y, 0);
}

TEST(ExactField, FromTheRecordsWireDensityAndPoint) {
    field::FieldState state;
    state.WireLength = 100.0f;
    state.ChargeDensity = 2e-10f;
    state.PointX = 0.0f;
    state.PointY = 0.05f;
    const auto field = field::ExactField(state);
    ASSERT_TRUE(field);
    // 2 k lambda / y, less a part in 4e6 for the wire's finite length.
    EXPECT_NEAR(field->y, 72.0, 1e-4);
    EXPECT_EQ(field->x, 0);
}

TEST(DistanceToWire, ToTheNearestPointOfTheWire) {
    const struct {
        double x, y, distance;
    } points[] = {{0.5, -3, 3}, {5, 4, 5}, {-5, -4, 5}, {-7, 0, 5}, {2, 0, 0}, {1, 0, 0}, {2, 0.25, 0.25}};
    for (const auto& p : points)
        EXPECT_EQ(field::DistanceToWire(4, p.x, p.y), p.distance) << p.x << ", " << p.y;
}

} // namespace
