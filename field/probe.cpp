#include "field/probe.h"

#include "field/field_state.h"
#include "field/integration.h"
#include "platform/fpu.h"
#include "platform/number_text.h"

namespace field {

namespace {
// Metres per pixel: the extended number nearest 0.05.
constexpr platform::Extended kMetresPerPixel = platform::Extended(1) / platform::Extended(20);
} // namespace

ProbeReadouts ProbeField(int X, int Y, std::string_view decimalSeparator) {
    // The negation is of the floating difference, so row 200 gives y = -0.
    FieldState.PointX = platform::StoreSingle(platform::Extended(static_cast<long long>(X) - 200) * kMetresPerPixel);
    FieldState.PointY = platform::StoreSingle(-platform::Extended(static_cast<long long>(Y) - 200) * kMetresPerPixel);
    ComputeField();
    return {
        platform::FormatReadout(FieldState.PointX, decimalSeparator),
        platform::FormatReadout(FieldState.PointY, decimalSeparator),
        platform::FormatReadout(FieldState.FieldX, decimalSeparator),
        platform::FormatReadout(FieldState.FieldY, decimalSeparator),
        platform::FormatReadout(FieldState.FieldMagnitude, decimalSeparator),
    };
}

} // namespace field
