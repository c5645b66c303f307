/*
 * Keeps a wire's length and charge density as single-precision magnitudes and draws the picture
 * from them.
 */
#include "platform/fpu.h"
#include "plot/plot.h"

namespace plot {

namespace {

using platform::Extended;

// Units of the density box: 1e-10 C/m, a double constant.
constexpr double kDensityUnit = 1e-10;

// The sign bit also catches -0, which v < 0 would miss.
Extended Magnitude(Extended v) { return v.SignBit() ? -v : v; }

} // namespace

void SetWireLength(field::FieldState& state, Extended length) {
    // Going through double first can end on a different single than one direct rounding.
    state.WireLength = platform::StoreSingle(platform::RoundDouble(Magnitude(length)));
}

// Returns the magnitude still in box units: -2 stores about 2e-10 and returns 2.
double SetChargeDensity(field::FieldState& state, Extended densityInBoxUnits) {
    const double magnitude = platform::RoundDouble(Magnitude(densityInBoxUnits));
    state.ChargeDensity = platform::StoreSingle(Extended(magnitude) * kDensityUnit);
    return magnitude;
}

void DrawPicture(platform::Canvas& canvas, const DrawingBounds& bounds, field::FieldState& state) {
    DrawAxes(canvas, bounds);
    DrawWire(canvas, state);
    DrawFieldArrows(canvas, state);
}

} // namespace plot
