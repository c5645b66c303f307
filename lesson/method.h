#pragma once
// How good the integration is at a point: its relative error against the
// number of Simpson intervals, in the program's own arithmetic and with
// double-precision sums, beside the closed form.

#include <optional>
#include <string>
#include <string_view>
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

struct Method {
    std::vector<MethodRow> rows;
    int programIntervals;                // the program's n for this wire
    std::optional<double> programError;  // the readout's relative error
    std::string sentence;
};

// Even n from 2 to 10^6, about six a decade, and the program's own n; at
// (x, y).
Method MethodAt(const Wire& wire, float x, float y, std::string_view decimalSeparator);

} // namespace lesson
