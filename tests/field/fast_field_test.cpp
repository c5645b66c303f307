// The fast evaluation against the checked, literal one: the same bits in
// FieldState, and the same fault with the same members left behind.
#include <cstring>
#include <optional>
#include <string>
#include <typeinfo>

#include "field/fast_field.h"
#include "field/integration.h"
#include "field_fixture.h"
#include "platform/errors.h"

using field::FieldState;

namespace {

struct Outcome {
    field::FieldStateRecord state;
    std::string fault;  // empty, or the error's type
};

Outcome RunFrom(void (*compute)(), const field::FieldStateRecord& start) {
    FieldState = start;
    try {
        compute();
        return {FieldState, ""};
    } catch (const platform::PlatformError& e) {
        return {FieldState, typeid(e).name()};
    }
}

bool SameBits(const field::FieldStateRecord& a, const field::FieldStateRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void ExpectSameOutcome(const field::FieldStateRecord& start, int& faults) {
    const Outcome fast = RunFrom(field::ComputeField, start);
    const Outcome checked = RunFrom(field::ComputeFieldChecked, start);
    const auto where = ::testing::Message() << start.WireLength << " m, " << start.ChargeDensity << " C/m at "
                                            << start.PointX << "," << start.PointY;
    ASSERT_EQ(fast.fault, checked.fault) << where;
    ASSERT_TRUE(SameBits(fast.state, checked.state)) << where;
    faults += !fast.fault.empty();
}

TEST_F(FieldTest, FastPathMatchesCheckedPathBitForBit) {
    const float lengths[] = {0, 0.1f, 1, 3.9f, 4, 20, 100, 100.5f, 1000};
    const float densities[] = {0, 1e-45f, 2e-10f, 7.3e-9f, 4e13f, 5e13f, 1e27f, 3e38f};
    const float coordinates[] = {-10, -2, -1.8f, -1, -0.05f, 0, 0.05f, 0.35f, 1, 2, 5, 9.95f};
    int faults = 0;
    for (float length : lengths)
        for (float density : densities)
            for (float x : coordinates)
                for (float y : {0.0f, -0.0f, 0.05f, -1.0f, 5.0f})
                    ExpectSameOutcome({length, density, x, y, 1.5f, -2.5f, 3.5f}, faults);
    EXPECT_GT(faults, 100);
}

// Fewer points on the long wires, whose checked form is slow.
TEST_F(FieldTest, FastPathMatchesCheckedPathOnLongWires) {
    const field::FieldStateRecord cases[] = {
        {2000, 2e-10f, 0, 1, 0, 0, 0},    {2000, 2e-10f, 1000, 0, 0, 0, 0},
        {2000, 1e27f, 3, 0.05f, 0, 0, 0}, {6000, 2e-10f, 0, 1, 0, 0, 0},
        {6000, 2e-10f, 0.025f, 0, 0, 0, 0},
    };
    int faults = 0;
    for (const auto& start : cases)
        ExpectSameOutcome(start, faults);
    EXPECT_GT(faults, 0);
}

// The fast form declines wherever a step would fault.
TEST_F(FieldTest, FastPathDeclinesWhereTheCheckedPathFaults) {
    EXPECT_EQ(field::FastField({4, 2e-10f, -2, 0}), std::nullopt);   // on the wire's end sample
    EXPECT_EQ(field::FastField({4, 5e13f, 0, 0}), std::nullopt);     // running sum overflows
    EXPECT_NE(field::FastField({4, 4e13f, 0, 0}), std::nullopt);
    // Ex and Ey of 3e38 fit, their magnitude does not.
    EXPECT_EQ(field::FastField({4, 1.6e29f, 0.05f, 0.05f}).has_value(), false);
}

} // namespace
