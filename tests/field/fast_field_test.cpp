// The fast evaluation on its own against the checked, literal one: the same
// bits where the checked form runs through, a refusal exactly where it
// faults; and FieldAt, which takes the fast value or falls back.
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <typeinfo>

#include "field/fast_field.h"
#include "field/integration.h"
#include "field_fixture.h"
#include "platform/errors.h"
#include "platform/extended.h"
#include "support/fast_field_check.h"

using quelvane_test::FastFieldMatchesChecked;

namespace {

// A density typed into the window's box, in its units of 1e-10 C/m, as the
// Plot command stores it.
float FromDensityBox(double box) { return (platform::Extended(box) * 1e-10).ToFloat(); }

TEST_F(FieldTest, FastFieldGivesTheCheckedValueOrDeclinesWhereItFaults) {
    const float lengths[] = {0, 0.1f, 1, 3.9f, 4, 20, 100, 100.5f, 1000};
    // Up to 5e13 in the box the field fits; from 5e23 on, points near the
    // wire overflow; 3e48 is about the largest density a float holds.
    const double boxDensities[] = {0, 1e-35, 2, 73, 5e13, 5e23, 1e37, 3e48};
    // Points on the wire's line (y = 0) meet its samples, at -2 and 2 for
    // the 4 m wire among them.
    const float xs[] = {-10, -2, -1.8f, -1, -0.05f, 0, 0.05f, 0.35f, 1, 2, 5, 9.95f};
    const float ys[] = {0.0f, -0.0f, 0.05f, -1.0f, 5.0f};
    int faults = 0, points = 0;
    for (float length : lengths)
        for (double box : boxDensities)
            for (float x : xs)
                for (float y : ys) {
                    ++points;
                    ASSERT_TRUE(FastFieldMatchesChecked({length, FromDensityBox(box), x, y}, faults));
                }
    // Both outcomes are well represented.
    EXPECT_GT(faults, 400);
    EXPECT_GT(points - faults, 2000);
}

// The long wires take 50000 and 500000 intervals, so fewer points there;
// and points where each kind of fault first appears.
TEST_F(FieldTest, FastFieldOnLongWiresAndAtTheEdgeOfEachFault) {
    const field::FieldQuery queries[] = {
        {2000, 2e-10f, 0, 1},
        {2000, 2e-10f, 1000, 0},      // the wire's end sample: 0/0
        {2000, 2e-10f, 0, 0},         // on the wire: the step 0.04 is inexact, no sample is 0
        {2000, 1e27f, 3, 0.05f},      // the running sum overflows
        {6000, 2e-10f, 0, 1},
        {6000, 2e-10f, 0.025f, 0},    // on the wire between samples
        {6000, 5e3f, 0.025f, 0},
        {4, 2e-10f, -2, 0},           // the 4 m wire's end sample
        {4, 5e3f, 0, 0},              // 5e13 in the box: huge, still finite
        {4, 5e13f, 0, 0},             // 5e23 in the box: the sum overflows
        {4, 4e13f, 0, 0},
        {4, 1e26f, 0, 1},             // Ex fits, the sum of Ey overflows
        {4, 1e25f, 0, 1},
    };
    int faults = 0;
    for (const field::FieldQuery& query : queries)
        ASSERT_TRUE(FastFieldMatchesChecked(query, faults));
    EXPECT_EQ(faults, 5);
}

// Wires far longer than any window and densities from the faintest to the
// overflowing, each with every other: the fast form's bits, though the sums
// sink below the normal single range (and to zero) or overflow.
TEST_F(FieldTest, FastFieldOnExtremeWires) {
    const float lengths[] = {1e4f, 1e5f, 1e6f, 1e10f, 1e20f, 3e38f};
    const float densities[] = {1e-38f, 1e-20f, 2e-10f, 1e20f, 1e30f};
    int faults = 0;
    for (const float length : lengths)
        for (const float density : densities)
            ASSERT_TRUE(FastFieldMatchesChecked({length, density, 0, 1}, faults));
    EXPECT_GT(faults, 0);
}

bool SameFields(const std::optional<field::FieldValue>& a, const std::optional<field::FieldValue>& b) {
    return a.has_value() == b.has_value() && (!a || std::memcmp(&*a, &*b, sizeof *a) == 0);
}

// FastFields over one batch that mixes wires (a change of wire between
// lanes), points the double kernel does not take (infinities), points that
// fault and a wire's last, lone point: each field as FastField gives it.
TEST_F(FieldTest, FastFieldsGivesEveryPointItsFastField) {
    const float inf = __builtin_inff();
    const field::FieldQuery queries[] = {
        {4, 2e-10f, 0, 1},    {4, 2e-10f, 1, 1},       {4, 2e-10f, -2, 0},   {4, 2e-10f, 5, 5},
        {4, inf, 0, 1},       {4, 2e-10f, 3, -1},      {120, 2e-10f, 0, 1},  {120, 1e27f, 3, 0.05f},
        {120, 2e-10f, 0, inf}, {120, 2e-10f, -7, 2},   {4, 2e-10f, 2, 0},    {4, 5e13f, 0, 0},
        {4, 2e-10f, 0.05f, 0}, {4, 0, 10, 0},          {6000, 2e-10f, 0, 1}, {4, 2e-10f, 10, 10},
        {4, 2e-10f, -10, -10}, {4, 2e-10f, 7, 0},      {4, 2e-10f, 0, -0.0f},
    };
    std::optional<field::FieldValue> fields[std::size(queries)];
    field::FastFields(queries, fields);
    int faults = 0;
    for (std::size_t i = 0; i < std::size(queries); ++i) {
        EXPECT_TRUE(SameFields(fields[i], field::FastField(queries[i]))) << "query " << i;
        faults += !fields[i];
    }
    EXPECT_GT(faults, 3);
}

struct Outcome {
    field::FieldValue value{};
    std::string fault;  // empty, or the error's type
};

Outcome RunAt(field::FieldValue (*compute)(const field::FieldQuery&), const field::FieldQuery& query) {
    try {
        return {compute(query), ""};
    } catch (const platform::PlatformError& e) {
        return {{}, typeid(e).name()};
    }
}

// Any even count of intervals, as the lesson's error chart asks for: the
// same bits and faults as the checked form over as many.
TEST_F(FieldTest, FastFieldOverAnyIntervalsIsTheCheckedOne) {
    const int counts[] = {2, 4, 6, 30, 1000, 4096};
    const field::FieldQuery queries[] = {
        {4, 2e-10f, 0, 1},  {4, 2e-10f, 1.5f, 0.05f}, {4, 2e-10f, 5, 5},   {4, 2e-10f, -2, 0},  // an end: faults
        {4, 2e-10f, 0, 0},  {6000, 2e-10f, 0, 1},     {0.1f, 5e-7f, 0, 0.01f}, {4, 5e13f, 0, 0.5f},
    };
    int faults = 0;
    for (const int n : counts)
        for (const field::FieldQuery& query : queries)
            ASSERT_TRUE(FastFieldMatchesChecked(query, faults, n)) << n << " intervals";
    EXPECT_GE(faults, static_cast<int>(std::size(counts)));
    // The most the chart asks for, where the samples' bits run out soonest.
    ASSERT_TRUE(FastFieldMatchesChecked({6000, 2e-10f, 0, 1}, faults, 1 << 20));
}

TEST_F(FieldTest, FieldAtIsTheFastValueOrRaisesTheCheckedFault) {
    const field::FieldQuery queries[] = {
        {4, 2e-10f, 1, 1},
        {4, 2e-10f, -2, 0},  // invalid operation in Ex
        {4, 5e13f, 0, 0},    // overflow in Ex
        {4, 1e26f, 0, 1},    // overflow in Ey
    };
    int faults = 0;
    for (const field::FieldQuery& query : queries) {
        const Outcome fast = RunAt(field::FieldAt, query);
        const Outcome checked = RunAt(field::FieldChecked, query);
        SCOPED_TRACE(::testing::Message() << query.chargeDensity << " C/m at " << query.x << "," << query.y);
        EXPECT_EQ(fast.fault, checked.fault);
        EXPECT_EQ(std::memcmp(&fast.value, &checked.value, sizeof fast.value), 0);
        faults += !checked.fault.empty();
    }
    EXPECT_EQ(faults, 3);
}

} // namespace
