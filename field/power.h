#pragma once
// base^1.5 in extended precision.

#include "platform/extended.h"

namespace field {

// base * sqrt(base): the root is correctly rounded to 64 bits and the product
// adds one more rounding, so the result is within 1.5 units in the last place
// of the exact power (the tests measure it against quad precision). A
// general power function is a little closer but far slower, and this power is
// the inner loop of every integral. A zero base gives zero without a fault.
inline platform::Extended PowThreeHalves(double base) {
    const platform::Extended b = base;
    return b * Sqrt(b);
}

} // namespace field
