#include "field/integration.h"

#include "field/checked_integration.h"
#include "field/fast_field.h"

namespace field {

void ComputeFieldChecked(FieldState& state) { checked::ComputeField<PowThreeHalves>(state); }

FieldValue FieldChecked(const FieldQuery& query) {
    FieldState state{query.wireLength, query.chargeDensity, query.x, query.y, 0, 0, 0};
    ComputeFieldChecked(state);
    return {state.FieldX, state.FieldY, state.FieldMagnitude};
}

FieldValue FieldWithIntervals(const FieldQuery& query, int intervals) {
    if (const std::optional<FieldValue> value = FastFieldWithIntervals(query, intervals))
        return *value;
    FieldState state{query.wireLength, query.chargeDensity, query.x, query.y, 0, 0, 0};
    checked::ComputeField<PowThreeHalves>(state, intervals);
    return {state.FieldX, state.FieldY, state.FieldMagnitude};
}

FieldValue FieldAt(const FieldQuery& query) {
    // Where FastField declines some step faults: the checked form raises it
    // exactly where and as the plain order of computation would.
    const std::optional<FieldValue> value = FastField(query);
    return value ? *value : FieldChecked(query);
}

} // namespace field
