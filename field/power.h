#pragma once
// base^1.5 in extended precision.

#include <cmath>

namespace field {

// base * sqrt(base): the root is correctly rounded to 64 bits and the product
// adds one more rounding, so the result is within 1.5 units in the last place
// of the exact power (the tests measure it against quad precision). libm's
// powl is a little closer but about a hundred times slower, and this power is
// the inner loop of every integral. A zero base gives zero without a fault.
inline long double PowThreeHalves(double base) {
    const long double b = base;
    return b * std::sqrt(b);
}

} // namespace field
