#pragma once
// The readouts of a probe beside the closed-form field at the same point: the
// exact values, their readout texts, and for each field readout one short
// tooltip saying how far the Simpson value shown lies from the exact one.
// Front ends show these texts as they are (the window as tooltips of the
// three field readouts, the page as their titles), so both say the same.

#include <optional>
#include <string>
#include <string_view>

#include "app/field_record.h"

namespace app {

// One field readout against its exact value.
struct ExactReadout {
    std::optional<double> value;  // N/C; absent on the wire itself
    std::string text;             // `value` as a readout shows it; empty when absent
    std::string tooltip;          // e.g. "Simpson, 300 intervals: 125.5 % above the exact 72.000"
    // How far the readout lies from the exact value, in per cent of its
    // magnitude, signed; absent where the tooltip gives no percentage.
    std::optional<double> percent;
};

// How far from the exact field a readout may lie before the page says so
// beside the readouts, in per cent.
inline constexpr double kAccuracyNoteAbovePercent = 1.0;

// How far from the exact field a readout may lie before a probe's spoken
// result says so, in per cent: below it nothing a student reads off the
// readouts would change, and every probe would say the same long note.
inline constexpr double kSpokenNoteAbovePercent = 0.1;

struct ExactComparison {
    int intervals = 0;            // the Simpson intervals the readouts came from
    double distanceToWire = 0;    // m, from the field point to the nearest point of the wire
    std::string distanceText;     // the same as a readout shows it
    ExactReadout ex, ey, e;
    // Where E lies more than kAccuracyNoteAbovePercent from the exact
    // value, why, as a sentence: "E is 8.0 % below the exact 3.600: too few
    // intervals for this wire at this distance."; else empty.
    std::string accuracy;
    // The note beside the readout of `quantity` ("Ex", "Ey", "E"); null for
    // the point's readouts, which have none.
    const ExactReadout* NoteOf(std::string_view quantity) const;
};

// The record's readouts (FieldX, FieldY, FieldMagnitude, as the last probe
// stored them) against the exact field of its wire at its field point, in
// the readouts' format with `decimalSeparator`.
ExactComparison CompareWithExact(const FieldRecord& record, std::string_view decimalSeparator);

} // namespace app
