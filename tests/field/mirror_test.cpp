// The field at (x, -y) is the field at (x, y) mirrored, to the bit, faults
// included, in the checked chain and in the fast form alike.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <typeinfo>

#include "field/fast_field.h"
#include "field/integration.h"
#include "field/mirror.h"
#include "platform/errors.h"

namespace {

struct Outcome {
    std::optional<field::FieldValue> value;
    std::string fault;
};

Outcome Checked(const field::FieldQuery& query) {
    try {
        return {field::FieldChecked(query), ""};
    } catch (const platform::PlatformError& e) {
        return {std::nullopt, typeid(e).name()};
    }
}

std::uint32_t Bits(float v) { return __builtin_bit_cast(std::uint32_t, v); }

bool SameBits(const std::optional<field::FieldValue>& a, const std::optional<field::FieldValue>& b) {
    if (!a || !b)
        return !a && !b;
    return Bits(a->x) == Bits(b->x) && Bits(a->y) == Bits(b->y) && Bits(a->magnitude) == Bits(b->magnitude);
}

std::optional<field::FieldValue> Mirrored(const std::optional<field::FieldValue>& value) {
    return value ? std::optional(field::MirroredField(*value)) : std::nullopt;
}

void ExpectMirrored(const field::FieldQuery& above, int& faults) {
    const field::FieldQuery below{above.wireLength, above.chargeDensity, above.x, -above.y};
    SCOPED_TRACE(::testing::Message() << above.wireLength << " m, " << above.chargeDensity << " C/m at " << above.x
                                      << ", " << above.y);
    const Outcome a = Checked(above), b = Checked(below);
    ASSERT_EQ(a.fault, b.fault);
    ASSERT_TRUE(SameBits(b.value, Mirrored(a.value)));
    ASSERT_TRUE(SameBits(field::FastField(below), Mirrored(field::FastField(above))));
    faults += !a.fault.empty();
}

// Every whole-metre point above the line of wires short and long, of tiny,
// ordinary and faulting densities; a few points on the longest wires, whose
// every point costs half a million samples, most of them in extended steps.
TEST(MirroredField, BelowTheWireIsAboveItMirroredToTheBit) {
    const std::pair<float, float> wires[] = {
        {4, 2e-10f}, {0.1f, 2e-10f}, {20, 3e-10f}, {4, 0}, {0, 2e-10f}, {4, 1e-45f},
        {4, 5e13f},  {4, 1e26f},     {100.5f, 2e-10f}, {4, 3e38f},
    };
    const float ys[] = {0.05f, 0.5f, 1, 2, 3, 5, 7, 10};
    int faults = 0;
    for (const auto& [length, density] : wires)
        for (const float y : ys)
            for (float x = -10; x <= 10; ++x)
                ExpectMirrored({length, density, x, y}, faults);
    EXPECT_GT(faults, 20);
    for (const float length : {6000.0f, 1e20f, 3e38f})
        for (const auto& [x, y] : {std::pair{0.0f, 1.0f}, std::pair{3.0f, 0.05f}})
            ExpectMirrored({length, 2e-10f, x, y}, faults);
}

} // namespace
