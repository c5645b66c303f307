#pragma once
// Presses in the drawing area on the window's first wire (4 m at
// 2e-10 C/m) and the five readouts each gives: what the probe returns and
// what the window shows. The rows live in probe_rows.json, which the browser
// tests read too; the build turns them into probe_rows.inc.

namespace quelvane_test {

struct ProbeRow {
    const char* name;
    int X, Y;  // the pressed pixel of the drawing area
    const char *x, *y, *ex, *ey, *e;
};

inline constexpr ProbeRow kDefaultWireProbeRows[] = {
#include "support/probe_rows.inc"
};

} // namespace quelvane_test
