#pragma once
// The field of the wire at a record's field point, by the composite Simpson
// rule along the wire. Stored values are single precision; arithmetic between
// stores is extended; faults raise the platform errors (see platform/fpu.h).

#include "field/fast_field.h"
#include "field/field_state.h"

namespace field {

// The field at a query's point over the whole wire: Ex by SimpsonEx, Ey by
// SimpsonEy, and their magnitude; or the platform error that the plain order
// of computation raises. FastField's value where it has one, else the
// checked integration's.
FieldValue FieldAt(const FieldQuery& query);

// FieldX <- SimpsonEx, FieldY <- SimpsonEy, FieldMagnitude <- their
// magnitude at the record's field point, literally in that order with every
// step checked: a fault leaves what was stored before it. The reference the
// fast forms are tested against.
void ComputeFieldChecked(FieldState& state);

// The checked integration at a query's point, on a record of its own: the
// field, or the platform error the plain order of computation raises.
FieldValue FieldChecked(const FieldQuery& query);

// The field as FieldAt gives it, the same arithmetic and faults, but over
// `intervals` Simpson intervals (even, at least 2) rather than the
// program's own for the wire: how good the rule is with more or fewer.
FieldValue FieldWithIntervals(const FieldQuery& query, int intervals);

} // namespace field
