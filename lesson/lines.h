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

struct Lines {
    // False for a wire without length or charge, which has no field and no lines.
    bool field = false;
    std::vector<Equipotential> equipotentials;
    // Each leaves the wire (or an end, along the axis) and runs out of view.
    std::vector<std::vector<Point>> fieldLines;
};

// The half-width of the view the lines are drawn for (the drawing area runs
// from -10 to 10 m both ways), and of the box within which they keep their
// detail: outside it they are coarse, but never cut across it.
inline constexpr double kViewHalfWidth = 10;
inline constexpr double kDetailHalfWidth = 12;

// Equipotentials at round potentials (multiples of 1, 2 or 5 x 10^k V,
// about eight between the view's corners and a quarter metre from the
// wire's middle), and field lines leaving the wire at equal steps along it
// (equal steps of charge, so that their density shows the field's
// strength), plus the two along the axis beyond the ends.
Lines LinesOf(const Wire& wire);

} // namespace lesson
