#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/fpu.h"

using namespace platform;

// An extended value by its encoding: sign and biased exponent, significand.
Extended Bits(std::uint16_t signExponent, std::uint64_t significand) {
    return Extended::FromBits(signExponent, significand);
}

// The largest extended value that still rounds to FLT_MAX: FLT_MAX plus just
// under half an ulp (2^103), that is 24 ones and then 40 ones below them.
// From half an ulp on, the nearest is infinity.
TEST(StoreSingle, OverflowsExactlyWhereRoundingReachesInfinity) {
    const Extended justBelow = Bits(0x407E, 0xFFFFFF7FFFFFFFFF);
    const Extended halfUlpAbove = Bits(0x407E, 0xFFFFFF8000000000);
    EXPECT_EQ(StoreSingle(justBelow), FLT_MAX);
    EXPECT_EQ(StoreSingle(-justBelow), -FLT_MAX);
    EXPECT_THROW(StoreSingle(halfUlpAbove), EOverflow);
    EXPECT_THROW(StoreSingle(Extended(-1e39)), EOverflow);
    // Underflow is silent, and an infinity that is already there is no new overflow.
    EXPECT_EQ(StoreSingle(Extended(1e-50)), 0.0f);
    EXPECT_EQ(StoreSingle(Extended(INFINITY)), INFINITY);
}

TEST(RoundDouble, OverflowsBeyondTheDoubleRange) {
    EXPECT_EQ(RoundDouble(Extended(1e300)), 1e300);
    EXPECT_THROW(RoundDouble(Extended(1e300) * 1e100), EOverflow);
    EXPECT_EQ(RoundDouble(Extended(1e-300) * 1e-100), 0.0);
}

TEST(Divide, FaultsAsTheDividerWould) {
    const Extended largest = Bits(0x7FFE, 0xFFFFFFFFFFFFFFFF);
    EXPECT_EQ(Divide(1, 4), 0.25);
    EXPECT_THROW(Divide(0, 0), EInvalidOp);
    EXPECT_THROW(Divide(-0.0, 0), EInvalidOp);
    EXPECT_THROW(Divide(3, 0), EZeroDivide);
    EXPECT_THROW(Divide(-3, -0.0), EZeroDivide);
    EXPECT_THROW(Divide(largest, 0.5), EOverflow);
    EXPECT_EQ(Divide(0, 5), 0);
}

TEST(PlatformErrors, Messages) {
    EXPECT_STREQ(EInvalidOp().what(), "Invalid floating point operation");
    EXPECT_STREQ(EZeroDivide().what(), "Floating point division by zero");
    EXPECT_STREQ(EOverflow().what(), "Floating point overflow");
    EXPECT_STREQ(EConvertError(" 4 a").what(), "' 4 a' is not a valid floating point value");
    EXPECT_STREQ(EConvertError("").what(), "'' is not a valid floating point value");
}

// The whole text is quoted; only the C string of what() ends at a NUL.
TEST(PlatformErrors, ConvertErrorQuotesATextWithNulsWhole) {
    const std::string text("4\0" "5\0", 4);
    const EConvertError error(text);
    EXPECT_EQ(error.Message(), "'" + text + "' is not a valid floating point value");
    EXPECT_STREQ(error.what(), "'4");
    // A copy shares the message.
    const PlatformError copy = error;
    EXPECT_EQ(copy.Message(), error.Message());
}
