#pragma once
// A probe's answer as one JSON record, for a front end that takes the
// program's answers as text (the page's core worker hands it on as it is):
//   {"error": text or null,
//    "readouts": {"x", "y", "Ex", "Ey", "E"} or null: the readouts' texts,
//                keyed by the quantities of the layout table's readouts,
//    "notes": {"Ex", "Ey", "E"} or null: the exact-field note beside each
//             field readout,
//    "reading": {"distance", "exactE", "potential", "length", "density"} or null: the
//               rest of the probe's row in a table of readings, as its cells
//               show them,
//    "spoken": the readouts and the potential as one sentence, and the
//              accuracy note after it where there is one; without them,
//              where a probe on the wire found no field, why; else "",
//    "point": {"x", "y"} or null: the probed point as numbers, m,
//    "potential": {"shown", "cell"} or null: the exact potential there, as
//                 shown beside the readouts and as a reading's cell,
//    "accuracy": where E lies more than 1 % from the exact value, a
//                sentence saying how far and why; else "",
//    "lastReading": the program's last reading after the probe, as the key
//                   that says it again says it (Program::LastReading):
//                   what a failed probe found or why it found nothing too,
//    "typed": {"X", "Y", "note"}: only for a point typed in metres, where
//             it landed}
// The record is written here alone; ProbeRecordShape lists its members so
// that a reader can hold what it expects against them.

#include <string>
#include <string_view>

#include "app/program.h"

namespace app {

// `lastReading`: the program's last reading once the probe has run
// (Program::LastReading); `unplotted`: a wire typed in the input boxes but
// not plotted, said after what the probe found (Program::UnplottedWire), or
// empty.
std::string ProbeRecord(const ProbeResult& result, std::string_view lastReading, std::string_view unplotted = {});

// A probe at a point typed in metres: the probe's record with where it
// landed, or, where a text is not a number, only that error (and the last
// reading, which a probe that did not run leaves as it was).
std::string TypedProbeRecord(const TypedPoint& typed, const ProbeResult& result, std::string_view lastReading,
                             std::string_view unplotted = {});

// The members of a probe record and of each of its parts, as JSON:
// {"error": [], "readouts": ["x", ...], ...}.
std::string ProbeRecordShape();

} // namespace app
