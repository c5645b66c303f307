#pragma once
// The closed-form field of the finite wire, to hold the Simpson readouts
// against: the textbook formula for a uniformly charged straight segment,
// evaluated so that no step loses digits to cancellation.
//
// The wire runs from -length/2 to +length/2 on the x axis with `density` in
// C/m (the record's ChargeDensity, already scaled by 1e-10) and Coulomb's
// constant 9e9, as the readouts use. Plain double arithmetic: these values
// are shown beside the readouts, never drawn, so they need not match the
// extended-precision integration bit for bit. Each result is within a few
// units in the last place of double; for inputs within the single range no
// intermediate overflows or underflows.

#include <optional>

#include "field/field_state.h"

namespace field {

struct ExactFieldValue {
    double x, y, magnitude;  // N/C
};

// Whether (x, y) in metres lies on the wire of `length`, its ends included:
// y == 0 and x from -length/2 to length/2. There the field and the potential
// have no value.
constexpr bool OnTheWire(double length, double x, double y) {
    const double half = length / 2;
    return y == 0 && x >= -half && x <= half;
}

// The field at (x, y) in metres; nothing on the wire itself (OnTheWire),
// where the field is undefined. A length of zero has no
// field off its one point. `length` is not negative.
std::optional<ExactFieldValue> ExactField(double length, double density, double x, double y);

// The same for a record: its wire, its density and its field point.
std::optional<ExactFieldValue> ExactField(const FieldState& state);

// The distance in metres from (x, y) to the nearest point of the wire.
double DistanceToWire(double length, double x, double y);

} // namespace field
