/*
 * Stores the point first, because the integration reads it from the record.
 */
#include "field/probe.h"

#include "field/integration.h"

namespace field {

void ProbeField(FieldState& state, float x, float y) {
    state.PointX = x;
    state.PointY = y;
    ComputeField(state);
}

} // namespace field
