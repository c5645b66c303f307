// The 1.5 power measured against quad precision (libquadmath, so native
// builds only).
#include <gtest/gtest.h>

#include <quadmath.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "field/power.h"
#include "support/quad.h"

namespace {

using quelvane_test::ToQuad;

// In units of the 64-bit significand.
TEST(PowThreeHalves, WithinOneAndAHalfUnitsOfQuadPrecision) {
    // The fixed seed repeats the same bases on each run, so a failure can be reproduced.
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> exponent(-60.0, 260.0);
    std::uniform_real_distribution<double> mantissa(1.0, 2.0);
    double worst = 0;
    for (int i = 0; i < 200000; ++i) {
        const double base = std::ldexp(mantissa(random), static_cast<int>(exponent(random)));
        const __float128 got = ToQuad(field::PowThreeHalves(base));
        const __float128 exact = powq(static_cast<__float128>(base), static_cast<__float128>(1.5));
        // frexpq gives exact = m * 2^e with m in [0.5, 1), so the last of 64 significand bits is
        // worth 2^(e-64). For 8 = 0.5 * 2^4, e is 4 and the unit 2^-60.
        int e = 0;
        frexpq(exact, &e);
        const __float128 ulp = ldexpq(static_cast<__float128>(1), e - 64);
        worst = std::max(worst, static_cast<double>(fabsq((got - exact) / ulp)));
    }
    EXPECT_LE(worst, 1.5);
    RecordProperty("worst_ulps", std::to_string(worst));
    // The random bases cannot be 0, so it is checked apart; 4 has the exact power 8, which must
    // come out with no error.
    EXPECT_EQ(field::PowThreeHalves(0.0), 0);
    EXPECT_EQ(field::PowThreeHalves(4.0), 8);
}

} // namespace
