#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/fpu.h"

using namespace platform;

// The largest extended value that still rounds to FLT_MAX: FLT_MAX plus just
// under half an ulp (2^103). From half an ulp on, the nearest is infinity.
TEST(StoreSingle, OverflowsExactlyWhereRoundingReachesInfinity) {
    const long double halfUlp = std::ldexp(1.0L, 103);
    const long double justBelow = std::nextafter(static_cast<long double>(FLT_MAX) + halfUlp, 0.0L);
    EXPECT_EQ(StoreSingle(justBelow), FLT_MAX);
    EXPECT_EQ(StoreSingle(-justBelow), -FLT_MAX);
    EXPECT_THROW(StoreSingle(static_cast<long double>(FLT_MAX) + halfUlp), EOverflow);
    EXPECT_THROW(StoreSingle(-1e39L), EOverflow);
    // Underflow is silent, and an infinity that is already there is no new overflow.
    EXPECT_EQ(StoreSingle(1e-50L), 0.0f);
    EXPECT_EQ(StoreSingle(std::numeric_limits<long double>::infinity()), INFINITY);
}

TEST(RoundDouble, OverflowsBeyondTheDoubleRange) {
    EXPECT_EQ(RoundDouble(1e300L), 1e300);
    EXPECT_THROW(RoundDouble(1e400L), EOverflow);
    EXPECT_EQ(RoundDouble(1e-400L), 0.0);
}

TEST(Divide, FaultsAsTheDividerWould) {
    EXPECT_EQ(Divide(1.0L, 4.0L), 0.25L);
    EXPECT_THROW(Divide(0.0L, 0.0L), EInvalidOp);
    EXPECT_THROW(Divide(-0.0L, 0.0L), EInvalidOp);
    EXPECT_THROW(Divide(3.0L, 0.0L), EZeroDivide);
    EXPECT_THROW(Divide(-3.0L, -0.0L), EZeroDivide);
    EXPECT_THROW(Divide(std::numeric_limits<long double>::max(), 0.5L), EOverflow);
    EXPECT_EQ(Divide(0.0L, 5.0L), 0.0L);
}

TEST(PlatformErrors, Messages) {
    EXPECT_STREQ(EInvalidOp().what(), "Invalid floating point operation");
    EXPECT_STREQ(EZeroDivide().what(), "Floating point division by zero");
    EXPECT_STREQ(EOverflow().what(), "Floating point overflow");
    EXPECT_STREQ(EConvertError(" 4 a").what(), "' 4 a' is not a valid floating point value");
    EXPECT_STREQ(EConvertError("").what(), "'' is not a valid floating point value");
}
