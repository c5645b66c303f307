#pragma once
// Small pieces of plain double arithmetic the lesson shares, built from
// correctly rounded operations only, so that the desktop and the page give
// the same bits (a C library's hypot or pow may differ in its last one).

#include <algorithm>
#include <cmath>

namespace lesson {

// sqrt(u^2 + v^2) without overflow or underflow in the squares.
inline double Length(double u, double v) {
    const double m = std::max(std::fabs(u), std::fabs(v));
    if (m == 0)
        return 0;
    const double p = u / m, q = v / m;
    return m * std::sqrt(p * p + q * q);
}

// 10^k correctly rounded, for every k: from a table of the doubles' range,
// zero below it and infinity above it.
double PowerOfTen(int k);

} // namespace lesson
