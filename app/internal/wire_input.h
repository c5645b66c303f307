#pragma once
// The Plot's first step: the two input texts read into the record's wire.

#include <string>
#include <string_view>

#include "app/results.h"
#include "field/field_state.h"
#include "platform/extended.h"

namespace app {

// The magnitude of the length, through double, as WireLength; the magnitude
// of the density, through double, times 1e-10 as ChargeDensity. Each member
// is written only once its value is known to fit, so an overflow leaves it
// as it was. SetChargeDensity returns the magnitude it scaled, in the box's
// units.
void SetWireLength(field::FieldState& state, platform::Extended length);
double SetChargeDensity(field::FieldState& state, platform::Extended densityInBoxUnits);

// Each text read just before its value is stored (so a bad density text
// leaves the new length in place), `read` following what the record holds
// and saying which of the texts read had their sign dropped.
// Errors propagate as platform errors.
void ReadWire(field::FieldState& state, std::string_view lengthText, std::string_view densityText,
              std::string_view decimalSeparator, WireAsRead& read);

// A typed point, as a probe reads its two texts: each read, both before
// either is stored, then each stored as the record would store it, rounded
// to double and then to single (as a length is), where a number beyond the
// single range overflows. Rounding the read value straight to single could
// give another float: a text just beside a halfway point between two floats
// may round onto it in double and then to the even one.
struct PointAsRead {
    platform::Extended x = 0, y = 0;  // the values read
    float storedX = 0, storedY = 0;
};

// Errors propagate as platform errors.
PointAsRead ReadPoint(std::string_view xText, std::string_view yText, std::string_view decimalSeparator);

} // namespace app
