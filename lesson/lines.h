#pragma once
// Field lines and equipotentials of the wire over the drawing area. For a
// finite wire both are conics with the wire's ends as foci: the
// equipotentials are the ellipses r1 + r2 = constant, the field lines the
// hyperbolas r1 - r2 = constant, r1 and r2 the distances to the ends.

#include <vector>

#include "lesson/wire.h"

namespace lesson {

struct Point {
    double x, y;  // m
};

struct Equipotential {
    double volts;
    std::vector<Point> points;  // the whole ellipse, closed: the last point is the first
};

// What the view shows of the conics, which the program's description of
// them says (app/): curves
// that visibly bend (Conics); beside a wire whose ends lie far outside the
// view, field lines and equipotentials that stay within a pixel of straight
// lines across and along the wire (Parallel); around a wire too short to
// show its length, field lines within a pixel of straight lines from its
// middle and equipotentials within a pixel of circles round it (Radial).
// None for a wire without length or charge.
enum class LinesView { None, Conics, Parallel, Radial };

struct Lines {
    std::vector<Equipotential> equipotentials;
    // Each leaves the wire (or an end, along the axis) and runs out of view.
    std::vector<std::vector<Point>> fieldLines;
    LinesView view = LinesView::None;
};

// The half-width of the view the lines are drawn for (the drawing area runs
// from -10 to 10 m both ways), and of the box within which they keep their
// detail: outside it they are coarse, but never cut across it.
inline constexpr double kViewHalfWidth = 10;
inline constexpr double kDetailHalfWidth = 12;
// One pixel of the drawing area, which shows 20 of them a metre.
inline constexpr double kPixel = 0.05;  // m

// Equipotentials at round potentials (multiples of 1, 2 or 5 x 10^k V,
// about eight between the view's corners and a quarter metre from the
// wire's middle), and field lines leaving the wire at equal steps along it,
// plus the two along the axis beyond the ends. The lines show the field's
// direction, not its strength: in this plane cut their density does not
// follow E (beside the middle of a long wire they run evenly spaced while E
// falls as 1/d).
Lines LinesOf(const Wire& wire);

} // namespace lesson
