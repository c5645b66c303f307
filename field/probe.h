#pragma once
// The probe: a press in the drawing area turned into the five readouts.

#include <string>
#include <string_view>

namespace field {

struct ProbeReadouts {
    std::string x;   // PointX, m
    std::string y;   // PointY, m
    std::string ex;  // FieldX, N/C
    std::string ey;  // FieldY, N/C
    std::string e;   // FieldMagnitude, N/C
};

// X, Y: the pressed pixel relative to the drawing area's top-left corner
// (0..399). Stores the field point and the field in FieldState and returns the
// readout texts. On a fault PointX/PointY hold the new point, the field
// members keep their old values, and the platform error propagates.
ProbeReadouts ProbeField(int X, int Y, std::string_view decimalSeparator);

} // namespace field
