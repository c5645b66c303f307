#pragma once
// The lesson around the wire as JSON records, for the page's workers and for
// `quelvane --explore`: the wire's field lines and equipotentials, and at a
// point its potential, its field near and far, and how good the integration
// is there. Numbers that a front end draws are JSON numbers (floats to the
// digits that read back to them); texts that it shows (sentences, tables'
// cells, with the decimal separator) are strings.
//
// LinesRecord: {"equipotentials": [{"volts", "label", "points": [[x, y], ...]}],
//               "fieldLines": [{"points": [[x, y], ...]}], "description"}
//   points in metres.
// ExploreRecord: {"point": {"x", "y", "given"}, "heading", "potential",
//   "profile": {"x", "distances", "numerical", "exact", "line", "pointCharge",
//               "probed": {"d", "exact"} or null, "sentence", "columns", "rows"},
//   "method": {"intervals", "single", "double", "programIntervals",
//              "programError", "sentence", "columns", "rows"}}
//   series as arrays with null where a value is missing; "rows" the table's
//   cells as texts, nine significant digits.
// ExploreFromTexts: {"wire": {"length", "density", "chargeDensity"}, "point",
//   "potential", "lines", "profile", "method"}

#include <optional>
#include <string>
#include <string_view>

#include "app/error_report.h"
#include "app/field_record.h"

namespace app {

// The wire of a record: {"length", "chargeDensity"} as it holds them.
std::string WireRecord(const FieldRecord& record);

std::string LinesRecord(float length, float chargeDensity, std::string_view decimalSeparator);

// At (x, y) when `pointGiven`; else the profile at x = 0 and the method at
// (0, 1), as before any probe.
std::string ExploreRecord(float length, float chargeDensity, float x, float y, bool pointGiven,
                          std::string_view decimalSeparator);

// The potential at (x, y) as the page shows it beside the readouts ("V 5.198
// V"; "V undefined" on the wire), as a cell of the readings ("5.198"), and
// as a screen reader names it ("Potential, 5.198 V"; "Potential, undefined").
struct PotentialTexts {
    std::string shown, cell, name;
};
PotentialTexts PotentialAt(const FieldRecord& record, std::string_view decimalSeparator);

// Everything above for the wire and point of four texts, read as the input
// boxes and a typed probe read theirs; or the error of a text that is not a
// number.
struct ExploreOutcome {
    std::string json;
    std::optional<ErrorReport> error;
};
ExploreOutcome ExploreFromTexts(std::string_view length, std::string_view density, std::string_view x,
                                std::string_view y, std::string_view decimalSeparator);

} // namespace app
