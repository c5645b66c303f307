#pragma once
// The probe: the field at a pressed point.

#include "field/field_state.h"

namespace field {

// Stores (x, y), in metres, as the record's field point and integrates the
// field there with the record's wire. On a fault PointX/PointY hold the new
// point, the field members keep what they had, and the platform error
// propagates.
void ProbeField(FieldState& state, float x, float y);

} // namespace field
