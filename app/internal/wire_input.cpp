#include "app/internal/wire_input.h"

#include "platform/fpu.h"
#include "platform/number_text.h"

namespace app {

namespace {

using platform::Extended;

// Units of the density box: 1e-10 C/m, a double constant.
constexpr double kDensityUnit = 1e-10;

Extended Magnitude(Extended v) { return v.SignBit() ? -v : v; }

// A sign worth a word: that of a value below zero, not of a negative zero,
// which reads as the zero it is drawn as.
bool Negative(Extended v) { return v < Extended(0); }

} // namespace

void SetWireLength(field::FieldState& state, Extended length) {
    state.WireLength = platform::StoreSingle(platform::RoundDouble(Magnitude(length)));
}

double SetChargeDensity(field::FieldState& state, Extended densityInBoxUnits) {
    const double magnitude = platform::RoundDouble(Magnitude(densityInBoxUnits));
    state.ChargeDensity = platform::StoreSingle(Extended(magnitude) * kDensityUnit);
    return magnitude;
}

void ReadWire(field::FieldState& state, std::string_view lengthText, std::string_view densityText,
              std::string_view decimalSeparator, WireAsRead& read) {
    read.lengthSignDropped = read.densitySignDropped = false;
    const Extended length = platform::StrToFloat(lengthText, decimalSeparator);
    SetWireLength(state, length);
    read.length = state.WireLength;
    read.lengthSignDropped = Negative(length);
    const Extended density = platform::StrToFloat(densityText, decimalSeparator);
    read.density = SetChargeDensity(state, density);
    read.densitySignDropped = Negative(density);
}

PointAsRead ReadPoint(std::string_view xText, std::string_view yText, std::string_view decimalSeparator) {
    PointAsRead point;
    point.x = platform::StrToFloat(xText, decimalSeparator);
    point.y = platform::StrToFloat(yText, decimalSeparator);
    point.storedX = platform::StoreSingle(platform::RoundDouble(point.x));
    point.storedY = platform::StoreSingle(platform::RoundDouble(point.y));
    return point;
}

} // namespace app
