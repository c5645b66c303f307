#pragma once
// Near and far: the field along the line through a point perpendicular to
// the wire, against the distance from the wire's line, beside the two
// shapes it takes close by and far away.

#include <optional>
#include <vector>

#include "lesson/wire.h"

namespace lesson {

struct ProfileRow {
    double distance;                  // d, m
    std::optional<double> numerical;  // E as a probe there computes it; none where that faults
    std::optional<double> exact;      // the closed form
    std::optional<double> line;       // an infinite line, 2 k lambda / d: only beside the wire (|x| < L/2)
    double pointCharge;               // the whole charge at the middle, k lambda L / (x^2 + d^2)
};

// Where the field along the line looks like either shape within 1 %: values
// that the program words (app/).
struct ProfileShapes {
    bool field = false;  // false for a wire without length or charge, which has none
    enum class Line {
        Near,           // like an infinite line from close by up to lineUpTo
        Nowhere,        // beside the wire, yet nowhere like an infinite line
        BeyondTheEnds,  // the line crosses the wire's axis beyond its ends
    };
    Line line = Line::Nowhere;
    double lineUpTo = 0;           // m, with Line::Near
    double pointChargeBeyond = 0;  // m: like a point charge from there on
};

struct Profile {
    float x;  // m, where the line crosses the wire's axis
    std::vector<ProfileRow> rows;
    // The probed point's distance and its exact E, where there is one.
    std::optional<double> probedDistance, probedExact;
    ProfileShapes shapes;
};

// Ten distances a decade (1, 1.25, 1.6, 2, 2.5, 3.15, 4, 5, 6.3, 8 times a
// power of ten) from 0.01 m to at least 100 L and 10 m, at x; the probed
// point's |y| marked where `probedY` is given.
Profile ProfileAlong(const Wire& wire, float x, std::optional<float> probedY);

} // namespace lesson
