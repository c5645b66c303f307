#pragma once
// The Plot's first step: the two input texts read into the record's wire.

#include <string>
#include <string_view>

#include "field/field_state.h"
#include "platform/extended.h"

namespace app {

// The texts the record's wire length and density were read from: what a
// probe uses, which a failed Plot may have changed only in part.
struct WireTexts {
    std::string length = "", density = "";
};

// The magnitude of the length, through double, as WireLength; the magnitude
// of the density, through double, times 1e-10 as ChargeDensity. Each member
// is written only once its value is known to fit, so an overflow leaves it
// as it was.
void SetWireLength(field::FieldState& state, platform::Extended length);
void SetChargeDensity(field::FieldState& state, platform::Extended densityInBoxUnits);

// Each text read just before its value is stored (so a bad density text
// leaves the new length in place), `texts` following what the record holds.
// Errors propagate as platform errors.
void ReadWire(field::FieldState& state, std::string_view lengthText, std::string_view densityText,
              std::string_view decimalSeparator, WireTexts& texts);

} // namespace app
