#pragma once
// The field of the wire at a record's field point, by the composite Simpson
// rule along the wire. Stored values are single precision; arithmetic between
// stores is extended; faults raise the platform errors (see platform/fpu.h).

#include "field/fast_field.h"
#include "field/field_state.h"

namespace field {

// FieldX <- SimpsonEx, FieldY <- SimpsonEy, FieldMagnitude <- their magnitude,
// over the whole wire at the record's field point, in that order: a fault
// leaves what was stored before it.
void ComputeField(FieldState& state);

// The same, computed literally in that order with every step checked. It is
// what ComputeField falls back on when a step faults, and the reference its
// fast path is tested against.
void ComputeFieldChecked(FieldState& state);

// The checked integration at a query's point, on a record of its own: the
// field, or the platform error the plain order of computation raises.
FieldValue FieldChecked(const FieldQuery& query);

} // namespace field
