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

// The errors carry their kind and, for a text that is not a number, the
// text; the program words the reports (app/internal/guard.h).
TEST(PlatformErrors, Kinds) {
    EXPECT_EQ(EInvalidOp().Kind(), platform::ErrorKind::InvalidOperation);
    EXPECT_EQ(EZeroDivide().Kind(), platform::ErrorKind::DivisionByZero);
    EXPECT_EQ(EOverflow().Kind(), platform::ErrorKind::Overflow);
    EXPECT_EQ(EConvertError(" 4 a").Kind(), platform::ErrorKind::NotANumber);
    EXPECT_EQ(EConvertError(" 4 a").Text(), " 4 a");
    EXPECT_EQ(EConvertError("").Text(), "");
    EXPECT_EQ(EOverflow().Text(), "");
}

// The whole text is kept, NUL bytes and all.
TEST(PlatformErrors, ConvertErrorKeepsATextWithNulsWhole) {
    const std::string text("4\0" "5\0", 4);
    const EConvertError error(text);
    EXPECT_EQ(error.Text(), text);
    // A copy shares the text.
    const PlatformError copy = error;
    EXPECT_EQ(copy.Text(), error.Text());
    EXPECT_EQ(copy.Kind(), platform::ErrorKind::NotANumber);
}
