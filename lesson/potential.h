#pragma once
// The potential of the finite wire, taking zero at infinity.

#include <optional>

#include "lesson/wire.h"

namespace lesson {

// V = k lambda ln((r1 + r2 + L) / (r1 + r2 - L)) at (x, y) in metres, r1 and
// r2 the distances to the ends, in volts; nothing on the wire itself (y = 0
// within the ends), where it is infinite. Plain double arithmetic, with
// r1 + r2 - L formed without cancellation, so that it keeps its digits
// beside the wire too.
std::optional<double> Potential(const Wire& wire, double x, double y);

// The excess w = r1 + r2 - L of the equipotential of `volts` (positive,
// below the wire's own potential), r1 and r2 the distances to the ends: the
// ellipse with the ends as foci whose major axis is L + w. The excess
// itself, not the axis, whose rounding would lose it beside a long wire
// (where w is as small as 2 y^2 / L). Nothing where no such ellipse exists
// (a wire without length or charge, a potential of the other sign or zero).
std::optional<double> EllipseExcessForPotential(const Wire& wire, double volts);

// The distance from (x, y) to the nearest point of the wire, m.
double DistanceToWire(const Wire& wire, double x, double y);

} // namespace lesson
