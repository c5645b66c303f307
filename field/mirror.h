#pragma once
// The field below the wire's line is the field above it mirrored, to the
// bit: Ex(x, -y) = Ex(x, y), Ey(x, -y) = -Ey(x, y), |E|(x, -y) = |E|(x, y),
// and a fault at (x, y) is the same fault at (x, -y). So a grid symmetric
// about the wire's line needs the fields of one half only.
//
// Why, step by step, in every form that computes the field (the checked
// extended chain, the software extended type, the double kernel with its
// confirmation, its lanes, its fallback):
// - y and -y are the same float but for the sign bit, and negation is exact
//   in every format.
// - y enters each integrand only as y * y (the same value for both signs:
//   a product's sign is its operands' and its magnitude their magnitudes')
//   and as the factor y of Ey's numerator C y. So at every sample Ex's term
//   is the same value, and Ey's term the same magnitude with the opposite
//   sign: every operation on the path is a product, quotient, root or sum of
//   the same magnitudes, and round to nearest (ties to even) rounds x and -x
//   to opposite values.
// - Ey's running sum adds terms that all have the sign of y (C > 0 and the
//   power > 0; a term that underflows keeps its sign as a zero), so no sum
//   ever cancels to an exact zero, whose sign would be + for both: the
//   mirrored sum is the negated sum after every rounding to single. The
//   double kernel's bound and its confirmation depend only on magnitudes
//   (|w f|, |t|, the distance to the nearest single), so it confirms or
//   hands to the extended steps the same samples for both signs.
// - The last products by h and one third, and the magnitude (squares), are
//   as symmetric; faults (a sample on the field point, needing y = 0; an
//   overflow) depend on magnitudes alone.
// On the wire's line itself (y = 0) there is nothing to mirror: those
// points are computed.

#include "field/fast_field.h"

namespace field {

// The field at (x, -y) from the field at (x, y).
constexpr FieldValue MirroredField(const FieldValue& field) { return {field.x, -field.y, field.magnitude}; }

} // namespace field
