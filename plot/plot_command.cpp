#include "field/field_state.h"
#include "platform/fpu.h"
#include "platform/number_text.h"
#include "plot/plot.h"

namespace plot {

namespace {
// Units of the density box: 1e-10 C/m, a double constant.
constexpr double kDensityUnit = 1e-10;

platform::Extended Magnitude(platform::Extended v) { return v.SignBit() ? -v : v; }
} // namespace

void PlotField(platform::Canvas& canvas, const DrawingBounds& bounds, std::string_view lengthText,
               std::string_view densityText, std::string_view decimalSeparator) {
    using platform::RoundDouble;
    using platform::StoreSingle;
    auto& state = field::FieldState;

    // Each member is written only once its value is known to fit, so an
    // overflow leaves it as it was.
    const platform::Extended length = platform::StrToFloat(lengthText, decimalSeparator);
    state.WireLength = StoreSingle(RoundDouble(Magnitude(length)));
    const platform::Extended density = platform::StrToFloat(densityText, decimalSeparator);
    const double densityMagnitude = RoundDouble(Magnitude(density));
    state.ChargeDensity = StoreSingle(platform::Extended(densityMagnitude) * kDensityUnit);

    DrawAxes(canvas, bounds);
    DrawWire(canvas);
    DrawFieldArrows(canvas);
}

} // namespace plot
