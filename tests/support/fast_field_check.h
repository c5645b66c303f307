#pragma once
// The fast field against the checked, literal integration at one point: the
// fast form must give a value exactly where the checked form runs through,
// equal to it to the bit, and decline exactly where the checked form faults.

#include <cstdint>
#include <cstring>
#include <optional>

#include <gtest/gtest.h>

#include "field/checked_integration.h"
#include "field/fast_field.h"
#include "field/field_state.h"
#include "field/integration.h"
#include "platform/errors.h"

namespace quelvane_test {

inline std::uint32_t FloatBits(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// Runs both forms at `query`, over the program's intervals for the wire or
// over `intervals` where given, the checked one on a record of its own, and
// adds one to `faults` where the checked one faults.
inline ::testing::AssertionResult FastFieldMatchesChecked(const field::FieldQuery& query, int& faults,
                                                          int intervals = 0) {
    const std::optional<field::FieldValue> fast =
        intervals > 0 ? field::FastFieldWithIntervals(query, intervals) : field::FastField(query);
    field::FieldState checked{query.wireLength, query.chargeDensity, query.x, query.y, 0, 0, 0};
    bool faulted = false;
    try {
        if (intervals > 0)
            field::checked::ComputeField<field::PowThreeHalves>(checked, intervals);
        else
            field::ComputeFieldChecked(checked);
    } catch (const platform::PlatformError&) {
        faulted = true;
    }
    const auto failure = [&] {
        return ::testing::AssertionFailure() << query.wireLength << " m, " << query.chargeDensity << " C/m at "
                                             << query.x << "," << query.y << ": ";
    };
    if (faulted) {
        ++faults;
        if (fast)
            return failure() << "the fast form gives " << fast->x << "," << fast->y
                             << " where the checked one faults";
        return ::testing::AssertionSuccess();
    }
    if (!fast)
        return failure() << "the fast form declines where the checked one gives " << checked.FieldX
                         << "," << checked.FieldY;
    if (FloatBits(fast->x) != FloatBits(checked.FieldX) || FloatBits(fast->y) != FloatBits(checked.FieldY) ||
        FloatBits(fast->magnitude) != FloatBits(checked.FieldMagnitude))
        return failure() << "fast " << fast->x << "," << fast->y << "," << fast->magnitude << ", checked "
                         << checked.FieldX << "," << checked.FieldY << "," << checked.FieldMagnitude;
    return ::testing::AssertionSuccess();
}

} // namespace quelvane_test
