#pragma once
// How good the integration is at a point: its relative error against the
// number of Simpson intervals, in the program's own arithmetic and with
// double-precision sums, beside the closed form.

#include <optional>
#include <vector>

#include "lesson/wire.h"

namespace lesson {

struct MethodRow {
    int intervals;  // n, even
    // |E_n - E| / E: with the program's arithmetic (extended steps, sums
    // rounded to single after every term: at the program's own n, exactly
    // its readout), and with the same rule summed in doubles. None where
    // the integration faults, or where the exact field is undefined.
    std::optional<double> single, dbl;
};

// What the rows say of the program's integration at the point: values that
// the program words (app/).
enum class MethodVerdict {
    Undefined,        // on the wire itself: no exact field to tell the error by
    Faults,           // the integration faults with the program's n
    NeedsIntervals,   // more than 1 % off; neededIntervals would come within 1 %
    NeverWithin,      // more than 1 % off, and a million intervals would not do
    SumsSetTheError,  // the single-precision sums, not the rule, set the error
    FallsAsPower4,    // the rule's own error, which falls as n^-4
};

struct Method {
    std::vector<MethodRow> rows;
    int programIntervals;                // the program's n for this wire
    std::optional<double> programError;  // the readout's relative error
    MethodVerdict verdict = MethodVerdict::Undefined;
    int neededIntervals = 0;  // with NeedsIntervals
};

// Even n from 2 to 10^6, about six a decade, and the program's own n; at
// (x, y).
Method MethodAt(const Wire& wire, float x, float y);

} // namespace lesson
