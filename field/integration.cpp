#include "field/integration.h"

#include "field/checked_integration.h"
#include "field/fast_field.h"

namespace field {

int SimpsonIntervals(const FieldState& state) { return IntervalsFor(state.WireLength); }

void ComputeFieldChecked(FieldState& state) { checked::ComputeField<PowThreeHalves>(state); }

void ComputeField(FieldState& state) {
    const std::optional<FieldValue> value = FastField(QueryFrom(state));
    if (!value) {
        // Some step faults: the checked form raises it exactly where and as
        // the plain order of computation would.
        ComputeFieldChecked(state);
        return;
    }
    state.FieldX = value->x;
    state.FieldY = value->y;
    state.FieldMagnitude = value->magnitude;
}

} // namespace field
