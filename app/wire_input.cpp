/*
 * Turns the two input texts into the wire's length and charge density, each parsed, stripped of
 * its sign and rounded through double before being stored as a single.
 */
#include "app/wire_input.h"

#include "platform/fpu.h"
#include "platform/number_text.h"

namespace app {

namespace {

using platform::Extended;

// Units of the density box: 1e-10 C/m, a double constant.
constexpr double kDensityUnit = 1e-10;

// Tests the sign bit instead of comparing with zero, so negative zero becomes positive too.
Extended Magnitude(Extended v) { return v.SignBit() ? -v : v; }

} // namespace

void SetWireLength(field::FieldState& state, Extended length) {
    state.WireLength = platform::StoreSingle(platform::RoundDouble(Magnitude(length)));
}

double SetChargeDensity(field::FieldState& state, Extended densityInBoxUnits) {
    const double magnitude = platform::RoundDouble(Magnitude(densityInBoxUnits));
    // The scaling is done in Extended: a box value of -2 gives magnitude 2, stored as 2e-10 and
    // returned as 2.
    state.ChargeDensity = platform::StoreSingle(Extended(magnitude) * kDensityUnit);
    return magnitude;
}

void ReadWire(field::FieldState& state, std::string_view lengthText, std::string_view densityText,
              std::string_view decimalSeparator, WireAsRead& read) {
    SetWireLength(state, platform::StrToFloat(lengthText, decimalSeparator));
    read.length = state.WireLength;
    // By now the length is in both `state` and `read`, so a density that fails to parse leaves
    // only the density old.
    read.density = SetChargeDensity(state, platform::StrToFloat(densityText, decimalSeparator));
}

} // namespace app
