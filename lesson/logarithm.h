#pragma once
// The natural logarithm the lesson's potentials are taken with: the same bits
// on every processor and in both Extended backends (a C library's log may
// differ in its last bit between the desktop and the page), computed in
// platform::Extended and rounded once to double. Within an ulp or so of the
// true value.

namespace lesson {

// ln(1 + z) for z >= 0; +inf for +inf, NaN for anything else.
double Log1p(double z);

} // namespace lesson
