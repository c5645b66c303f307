#pragma once
// Presses in the drawing area on the window's first wire (4 m at
// 2e-10 C/m) and the five readouts each gives: what the probe returns and
// what the window shows.

namespace quelvane_test {

struct ProbeRow {
    const char* name;
    int X, Y;  // the pressed pixel of the drawing area
    const char *x, *y, *ex, *ey, *e;
};

inline constexpr ProbeRow kDefaultWireProbeRows[] = {
    {"AboveCentre", 200, 180, "0.000", "1.000", "0.000", "3.220", "3.220"},  // Ex is a -1.6e-7 residue
    {"BelowCentre", 200, 220, "0.000", "-1.000", "0.000", "-3.220", "3.220"},
    {"UpperRight", 300, 100, "5.000", "5.000", "0.099", "0.108", "0.147"},
    {"LowerLeft", 100, 300, "-5.000", "-5.000", "-0.099", "-0.108", "0.147"},
    {"BesideWireEnd", 240, 180, "2.000", "1.000", "1.363", "1.746", "2.215"},
    {"OnTheAxis", 300, 200, "5.000", "0.000", "0.343", "0.000", "0.343"},
    {"TopLeftCorner", 0, 0, "-10.000", "10.000", "-0.025", "0.026", "0.036"},
    {"BottomRightCorner", 399, 399, "9.950", "-9.950", "0.026", "-0.026", "0.037"},
    // The middle of the wire lies between two samples: a huge finite field.
    {"MiddleOfTheWire", 200, 200, "0.000", "0.000", "-6.8220213E12", "0.000", "6.8220213E12"},
};

} // namespace quelvane_test
