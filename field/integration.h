#pragma once
// The field of the wire at FieldState's field point, by the composite Simpson
// rule along the wire. Stored values are single precision; arithmetic between
// stores is extended; faults raise the platform errors (see platform/fpu.h).

#include "field/field_state.h"
#include "platform/extended.h"

namespace field {

// Contribution per metre of wire at position s to Ex / Ey at the field point.
platform::Extended IntegrandEx(float s);
platform::Extended IntegrandEy(float s);

// Number of Simpson intervals for FieldState.WireLength: 300, 5000, 50000 or 500000.
int SimpsonIntervals();

// Integral of IntegrandEx / IntegrandEy from a to b.
float SimpsonEx(float a, float b);
float SimpsonEy(float a, float b);

// FieldX <- SimpsonEx, FieldY <- SimpsonEy, FieldMagnitude <- their magnitude,
// over the whole wire at the current field point, in that order: a fault
// leaves what was stored before it.
void ComputeField();

// The same, computed literally in that order with every step checked. It is
// what ComputeField falls back on when a step faults, and the reference its
// fast path is tested against.
void ComputeFieldChecked();

} // namespace field
