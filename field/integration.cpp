#include "field/integration.h"

#include "field/checked_integration.h"
#include "field/fast_field.h"

namespace field {

Extended IntegrandEx(float s) { return checked::IntegrandEx<PowThreeHalves>(s); }
Extended IntegrandEy(float s) { return checked::IntegrandEy<PowThreeHalves>(s); }

int SimpsonIntervals() { return IntervalsFor(FieldState.WireLength); }

float SimpsonEx(float a, float b) { return checked::Simpson<IntegrandEx>(a, b); }
float SimpsonEy(float a, float b) { return checked::Simpson<IntegrandEy>(a, b); }

void ComputeFieldChecked() { checked::ComputeField<PowThreeHalves>(); }

void ComputeField() {
    const std::optional<FieldValue> value = FastField(QueryFromFieldState());
    if (!value) {
        // Some step faults: the checked form raises it exactly where and as
        // the plain order of computation would.
        ComputeFieldChecked();
        return;
    }
    FieldState.FieldX = value->x;
    FieldState.FieldY = value->y;
    FieldState.FieldMagnitude = value->magnitude;
}

} // namespace field
