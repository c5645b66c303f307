#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "support/extended_bits.h"

namespace {

using platform::EConvertError;
using platform::Extended;
using platform::FormatReadout;
using platform::StrToFloat;
using quelvane_test::Hex;

// An extended value by its encoding: sign and biased exponent, significand.
// Values no double can hold are written this way; the comments give them.
Extended Bits(std::uint16_t signExponent, std::uint64_t significand) {
    return Extended::FromBits(signExponent, significand);
}

// The same encoding, so also the same sign of zero.
::testing::AssertionResult SameValue(Extended expected, Extended actual) {
    if (expected.SignExponentBits() == actual.SignExponentBits() &&
        expected.SignificandBits() == actual.SignificandBits())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << Hex(expected) << ", got " << Hex(actual);
}

const Extended kLargestFinite = Bits(0x7FFE, 0xFFFFFFFFFFFFFFFF);
const Extended kSmallestSubnormal = Bits(0x0000, 1);  // 2^-16445

// ---------------------------------------------------------------------------
// Reading numbers
// ---------------------------------------------------------------------------

struct ReadRow {
    std::string text;
    std::string separator;
    Extended expected;
};

TEST(NumberTextRead, ReadsTheAcceptedSyntax) {
    const ReadRow rows[] = {
        {"4", ".", 4.0},
        {"  4  ", ".", 4.0},
        {"-4", ".", -4.0},
        {"+4", ".", 4.0},
        {"4.", ".", 4.0},
        {".5", ".", 0.5},
        {".", ".", 0.0},
        {"-.", ".", -0.0},
        {"-0", ".", -0.0},
        {"0012.2500", ".", 12.25},
        {"4e", ".", 4.0},
        {"4E+", ".", 4.0},
        {"4e- ", ".", 4.0},
        {"+.5E+1", ".", 5.0},
        {".e7", ".", 0.0},
        {"25e-2", ".", 0.25},
        // Leading zeros keep the exponent's value at 0, so all of them are taken.
        {"1e000000000000000000000005", ".", 1e5},
        {"1e39", ".", Bits(0x4080, 0xBC143FA4E250EB31)},
        {"1e48", ".", Bits(0x409E, 0xAF298D050E4395D7)},
        {"1e49", ".", Bits(0x40A1, 0xDAF3F04651D47B4C)},
        {"1e500", ".", Bits(0x467B, 0xF9B2FF649B8695D7)},
        {"1e4000", ".", Bits(0x73E6, 0xD1BA8323FE558C61)},
        {"-1e-4000", ".", Bits(0x8C17, 0x9C3D73864F3805C0)},
        {"0e4999", ".", 0.0},
        {"2,5", ",", 2.5},
        {"-,5e1", ",", -5.0},
        {"2\xD9\xAB" "5", "\xD9\xAB", 2.5},  // a two-byte separator (U+066B)
        // 1189731495357231765e4914 lies 0.33 ulp below the largest finite
        // value (exact rational arithmetic), so it rounds down to it.
        {"1189731495357231765e4914", ".", kLargestFinite},
        // Around half the smallest subnormal, 2^-16446 = 1.8226e-4951:
        // 18e-4952 is 0.494 of 2^-16445 and 19e-4952 is 0.521 of it.
        {"18e-4952", ".", 0.0},
        {"19e-4952", ".", kSmallestSubnormal},
        {"-182e-4953", ".", -0.0},
        {"183e-4953", ".", kSmallestSubnormal},
        {"1e-4999", ".", 0.0},
        {"0." + std::string(12000, '0') + "1", ".", 0.0},
        // 4932 nines, about 10^4932, times 10^-9882 is about 10^-4950, which
        // is 2.74 times 2^-16445; 10^-4969 is far below any subnormal.
        {"0." + std::string(4932, '9') + "e-4950", ".", Bits(0x0000, 3)},
        {"0." + std::string(4932, '9') + "e-4969", ".", 0.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("text \"" + row.text.substr(0, 40) + "\" separator \"" + row.separator + "\"");
        Extended got = 0;
        ASSERT_NO_THROW(got = StrToFloat(row.text, row.separator));
        EXPECT_TRUE(SameValue(row.expected, got));
    }
}

struct RejectRow {
    std::string text;
    std::string separator;
};

TEST(NumberTextRead, RejectsEverythingElseQuotingTheText) {
    const RejectRow rows[] = {
        {"", "."},
        {"   ", "."},
        {"-", "."},
        {"+", "."},
        {"- 4", "."},
        {"4 a", "."},
        {"4 4", "."},
        {"e5", "."},
        {"E5", "."},
        {"-e5", "."},
        {"4e 5", "."},
        {"4e+-5", "."},
        {"--4", "."},
        {"+-4", "."},
        {"4-", "."},
        {"..", "."},
        {"4.5.", "."},
        {"1e5e", "."},
        {"1,000", "."},
        {"2.5", ","},
        {"0x10", "."},
        {"inf", "."},
        {"nan", "."},
        {"\t4", "."},
        {"4\t", "."},
        {"4\n", "."},
        {"\xC2\xA0" "4", "."},                      // a no-break space
        {"4\xEF\xBC\x8E" "5", "."},                 // a full-width full stop
        {"2\xD9", "\xD9\xAB"},                      // separator cut short at the end
        {std::string("4\0", 2), "."},
        {std::string("\0" "4\0" "5", 4), "."},
        // 500 is reached after "500", so the last "0" is left over.
        {"1e5000", "."},
        {"1e-5000", "."},
        {"1e50000", "."},
        // The exponent is read whole (4999) but the value is beyond the range.
        {"1e4999", "."},
        {"1e4933", "."},
        {"2e4932", "."},
        // 11897314953572317651e4913 is 1.2 ulp above the largest finite value, beyond the
        // half ulp that would still round down (exact rational arithmetic).
        {"11897314953572317651e4913", "."},
        // 4933 nines pass 10^4933, beyond the largest finite value, while the digits are read,
        // even though the scaled value would be below 1.
        {std::string(4933, '9'), "."},
        {"0." + std::string(4933, '9'), "."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("text \"" + row.text.substr(0, 40) + "\" separator \"" + row.separator + "\"");
        try {
            const Extended got = StrToFloat(row.text, row.separator);
            ADD_FAILURE() << "read as " << Hex(got);
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Text(), row.text);
        }
    }
}

// ---------------------------------------------------------------------------
// Correct rounding of the scaling, checked against exact arithmetic
// ---------------------------------------------------------------------------

// A small exact natural number for the checks: 32-bit limbs, least first.
struct Nat {
    explicit Nat(std::uint64_t v) {
        for (; v != 0; v >>= 32)
            limbs.push_back(static_cast<std::uint32_t>(v));
    }
    Nat& MulAdd(std::uint32_t f, std::uint32_t add) {
        std::uint64_t carry = add;
        for (auto& l : limbs) {
            const std::uint64_t p = std::uint64_t{l} * f + carry;
            l = static_cast<std::uint32_t>(p);
            carry = p >> 32;
        }
        if (carry != 0)
            limbs.push_back(static_cast<std::uint32_t>(carry));
        return *this;
    }
    Nat& MulPow5(long n) {
        for (; n >= 13; n -= 13)
            MulAdd(1220703125u, 0);  // 5^13
        for (; n > 0; --n)
            MulAdd(5, 0);
        return *this;
    }
    Nat& Shl(long bits) {
        for (; bits % 32 != 0; --bits)
            MulAdd(2, 0);
        limbs.insert(limbs.begin(), static_cast<std::size_t>(bits / 32), 0u);
        return *this;
    }
    std::vector<std::uint32_t> limbs;
};

int Compare(const Nat& a, const Nat& b) {
    if (a.limbs.size() != b.limbs.size())
        return a.limbs.size() < b.limbs.size() ? -1 : 1;
    for (std::size_t i = a.limbs.size(); i-- > 0;)
        if (a.limbs[i] != b.limbs[i])
            return a.limbs[i] < b.limbs[i] ? -1 : 1;
    return 0;
}

// Compares a * 10^k with (4m + delta) * 2^f, delta in -4..3, m >= 1 when
// delta is negative.
int CompareWithMidpoint(std::uint64_t a, long k, std::uint64_t m, int delta, long f) {
    Nat x(a);
    Nat y(delta < 0 ? m - 1 : m);
    y.MulAdd(4, static_cast<std::uint32_t>(delta < 0 ? 4 + delta : delta));
    if (k >= 0)
        x.MulPow5(k);
    else
        y.MulPow5(-k);
    // Now a * 10^k = x * 2^k and the midpoint is y * 2^f.
    if (k > f)
        x.Shl(k - f);
    else
        y.Shl(f - k);
    return Compare(x, y);
}

// Checks that r is a * 10^k rounded to nearest even into the extended
// format, working on exact integers only: r's two rounding boundaries (the
// midpoints to its neighbours) must enclose a * 10^k.
::testing::AssertionResult IsCorrectlyRounded(std::uint64_t a, long k, Extended r) {
    // r = m * 2^e with m its significand; subnormals share the exponent -16445.
    if (!(r >= 0 && r <= kLargestFinite) || r.SignBit())
        return ::testing::AssertionFailure() << Hex(r) << " is not a finite non-negative value";
    const long field = r.SignExponentBits();
    const long e = field == 0 ? -16445 : field - 16383 - 63;
    const std::uint64_t m = r.SignificandBits();
    // Midpoints as (4m + delta) * 2^(e-2); below a power of two the lower
    // neighbour is only half a step away.
    const bool even = (m & 1u) == 0;
    const int up = CompareWithMidpoint(a, k, m, 2, e - 2);
    if (up > 0 || (up == 0 && !even))
        return ::testing::AssertionFailure() << Hex(r) << " is below the exact value";
    if (m != 0) {
        const int lowDelta = (m == (std::uint64_t{1} << 63) && e > -16445) ? -1 : -2;
        const int low = CompareWithMidpoint(a, k, m, lowDelta, e - 2);
        if (low < 0 || (low == 0 && !even))
            return ::testing::AssertionFailure() << Hex(r) << " is above the exact value";
    }
    return ::testing::AssertionSuccess();
}

// The exact value a * 10^k reaches the largest finite value plus half an
// ulp, where rounding to nearest even goes to infinity (its significand is
// odd).
bool Overflows(std::uint64_t a, long k) {
    return CompareWithMidpoint(a, k, std::numeric_limits<std::uint64_t>::max(), 2, 16320 - 2) >= 0;
}

// "a" scaled by 10^k, written with an exponent and, below 10^-4999, with
// leading zeros after the separator (which do not change the digits read).
std::string Text(std::uint64_t a, long k) {
    if (k >= -4999)
        return std::to_string(a) + "e" + std::to_string(k);
    const std::string digits = std::to_string(a);
    const long zeros = -k - 4999 - static_cast<long>(digits.size());
    if (zeros >= 0)
        return "0." + std::string(static_cast<std::size_t>(zeros), '0') + digits + "e-4999";
    // Some digits of a serve as the fraction.
    const long fracDigits = -k - 4999;
    return digits.substr(0, digits.size() - static_cast<std::size_t>(fracDigits)) + "." +
           digits.substr(digits.size() - static_cast<std::size_t>(fracDigits)) + "e-4999";
}

TEST(NumberTextRead, ScalingIsOneCorrectRounding) {
    // Exact powers of ten (10^27 = 2^27 * 5^27 with 5^27 < 2^64) and other
    // values, each written as the encoding a compiler gives its long double
    // literal on an x87 machine (one correct rounding); the digits stay below
    // 2^64 so they are read exactly.
    const ReadRow rows[] = {
        {"1e27", ".", Bits(0x4058, 0xCECB8F27F4200F3A)},
        {"1e28", ".", Bits(0x405C, 0x813F3978F8940984)},
        {"1e-27", ".", Bits(0x3FA5, 0x9E74D1B791E07E48)},
        {"1e-28", ".", Bits(0x3FA1, 0xFD87B5F28300CA0E)},
        {"18446744073709551615e-308", ".", Bits(0x3C3F, 0xE61ACF033D1A45DF)},
        {"9007199254740993e4100", ".", Bits(0x7567, 0xEFB7941C199CD08E)},
        {"123456789012345678e-4940", ".", Bits(0x001D, 0xAF18599C12BD9B5F)},  // a subnormal
        {"7e-4945", ".", Bits(0x0000, 0x00000000001D4D4E)},
        // 3689348814741910325 * 10 = 2^65 + 18, an exact tie between 2^65 + 16
        // and 2^65 + 20 (the spacing there is 4): the even significand wins.
        {"3689348814741910325e1", ".", Bits(0x4040, 0x8000000000000004)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_TRUE(SameValue(row.expected, StrToFloat(row.text, row.separator)));
    }

    // A sweep over the exponent range with digits that stress the rounding
    // (repeated digits, powers of two and their neighbours, the largest
    // 64-bit value) and a few random ones.
    std::vector<std::uint64_t> mantissas = {1,
                                            3,
                                            7,
                                            99,
                                            (std::uint64_t{1} << 53) + 1,
                                            (std::uint64_t{1} << 63) - 1,
                                            std::uint64_t{1} << 63,
                                            10000000000000000000u,
                                            11111111111111111111u,
                                            9999999999999999999u,
                                            std::numeric_limits<std::uint64_t>::max()};
    std::mt19937_64 gen(20240611);
    for (int i = 0; i < 6; ++i)
        mantissas.push_back(gen());
    std::vector<long> exponents;
    for (long k = -40; k <= 40; ++k)
        exponents.push_back(k);
    for (long k = -9890; k <= 4940; k += 389)
        exponents.push_back(k);
    for (long k : {-9950L, -9882L, -4999L, -4970L, -4951L, -4932L, 4913L, 4914L, 4932L, 4999L})
        exponents.push_back(k);

    for (const std::uint64_t a : mantissas) {
        for (const long k : exponents) {
            const std::string text = Text(a, k);
            SCOPED_TRACE(text.substr(0, 60));
            try {
                const Extended r = StrToFloat(text, ".");
                EXPECT_TRUE(IsCorrectlyRounded(a, k, r));
                EXPECT_TRUE(SameValue(-r, StrToFloat("-" + text, ".")));
            } catch (const EConvertError&) {
                EXPECT_TRUE(Overflows(a, k)) << "rejected a value within the range";
            }
        }
    }
}

TEST(NumberTextRead, RandomTextsGiveAValueOrTheConversionError) {
    // Texts drawn from the characters that matter to the syntax, plus a few
    // that do not; each must read as a finite value or raise EConvertError.
    const std::string alphabet[] = {" ", "+", "-", "0", "1", "5", "9", ".", ",", "e", "E",
                                    "x", "\t", "\xC3", "\xA9", std::string(1, '\0'), "499", "500"};
    std::mt19937 gen(7);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(alphabet) - 1);
    std::uniform_int_distribution<int> length(0, 24);
    int read = 0;
    for (int n = 0; n < 4000; ++n) {
        std::string text;
        for (int len = length(gen); len > 0; --len)
            text += alphabet[pick(gen)];
        const std::string separator = (n % 2 == 0) ? "." : ",";
        try {
            const Extended v = StrToFloat(text, separator);
            EXPECT_TRUE(v.IsFinite()) << '"' << text << '"';
            ++read;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Text(), text);
        }
    }
    EXPECT_GT(read, 100);  // the run exercises both outcomes
}

// ---------------------------------------------------------------------------
// Readout text
// ---------------------------------------------------------------------------

struct FormatRow {
    float value;
    std::string separator;
    std::string expected;
};

TEST(NumberTextReadout, FormatsAsTheReadoutsShowIt) {
    const float below1e4 = 0.0001f;  // 9.99999975e-5, just below 0.0001
    const FormatRow rows[] = {
        {0.0f, ".", "0.000"},
        {-0.0f, ".", "0.000"},
        {-0.00003f, ".", "0.000"},
        {below1e4, ".", "0.000"},
        {-below1e4, ".", "0.000"},
        {std::nextafter(below1e4, 1.0f), ".", "0.000"},     // 1.00000005e-4
        {-std::nextafter(below1e4, 1.0f), ".", "-0.000"},
        {FLT_TRUE_MIN, ".", "0.000"},
        {-0.0003f, ".", "-0.000"},
        {-0.0007f, ".", "-0.001"},
        {0.0005f, ".", "0.001"},   // the float is 5.00000024e-4, above the half
        {0.0625f, ".", "0.063"},   // an exact half goes away from zero
        {-0.0625f, ".", "-0.063"},
        {0.1875f, ".", "0.188"},
        {0.9995f, ".", "0.999"},   // the float is 0.999499977, below the half
        {9.9995f, ".", "10.000"},  // the float is 9.99950027, above it
        {1234.5678f, ".", "1234.568"},
        {3.22f, ".", "3.220"},
        {3.22f, ",", "3,220"},
        {0.0f, ",", "0,000"},        // zero keeps the locale's separator too
        {-0.00003f, ",", "0,000"},
        {-5.0f, ".", "-5.000"},
        {9999998976.0f, ".", "9999998976.000"},  // the largest float below 10^10
        {1e10f, ".", "1E10"},
        {2e10f, ".", "2E10"},
        {-2e10f, ".", "-2E10"},
        {6822021300224.0f, ".", "6.8220213E12"},
        {-6822021300224.0f, ",", "-6,8220213E12"},
        {1e11f, ".", "9.999999795E10"},  // the float is 99999997952
        {FLT_MAX, ".", "3.402823466E38"},
        {-FLT_MAX, ".", "-3.402823466E38"},
        {std::numeric_limits<float>::infinity(), ".", "INF"},
        {-std::numeric_limits<float>::infinity(), ".", "INF"},
        {std::numeric_limits<float>::quiet_NaN(), ".", "NAN"},
        {-std::numeric_limits<float>::quiet_NaN(), ".", "NAN"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(Hex(Extended(row.value)));
        EXPECT_EQ(row.expected, FormatReadout(row.value, row.separator));
    }
}

template <typename... Args>
std::string Printf(const char* format, Args... args) {
    char buf[512];
    const int n = std::snprintf(buf, sizeof buf, format, args...);
    return (n > 0 && static_cast<std::size_t>(n) < sizeof buf) ? std::string(buf) : std::string();
}

TEST(NumberTextReadout, AgreesWithGlibcAwayFromExactHalves) {
    // glibc prints the exact value of a double rounded to nearest even, the
    // readout rounds halves away from zero, so exact halves at the 4th decimal
    // are skipped. In exponent form no float is an exact half: 11 digits
    // ending in 5 and then j zeros have only j factors of two, fewer than a
    // float of that size carries.
    std::mt19937 gen(11);
    std::uniform_real_distribution<float> moderate(-3000.0f, 3000.0f);
    for (int n = 0; n < 30000; ++n) {
        const float v = (n % 2 == 0) ? __builtin_bit_cast(float, static_cast<std::uint32_t>(gen())) : moderate(gen);
        if (!std::isfinite(v))
            continue;
        const double d = std::fabs(static_cast<double>(v));
        const std::string sign = std::signbit(v) ? "-" : "";
        std::string expected;
        if (d < 0.0001) {
            expected = "0.000";
        } else if (d < 1e10) {
            const std::string exact = Printf("%.160f", d);  // a float needs at most 149 decimals
            const std::size_t dot = exact.find('.');
            if (exact[dot + 4] == '5' && exact.find_first_not_of('0', dot + 5) == std::string::npos)
                continue;
            expected = sign + Printf("%.3f", d);
        } else {
            const std::string e = Printf("%.9e", d);
            std::string mantissa = e.substr(0, e.find('e'));
            while (mantissa.back() == '0')
                mantissa.pop_back();
            if (mantissa.back() == '.')
                mantissa.pop_back();
            expected = sign + mantissa + "E" + std::to_string(std::stoi(e.substr(e.find('e') + 1)));
        }
        EXPECT_EQ(expected, FormatReadout(v, ".")) << Hex(Extended(v));
    }
}

} // namespace

namespace {

// The fewest digits that read back: what a table cell or a caption shows
// of a value the program read.
struct ShortestCase {
    const char* text;  // as typed
    const char* single;
    const char* dbl;
};

TEST(NumberTextShortest, GivesTheFewestDigitsThatReadBack) {
    const ShortestCase cases[] = {
        {"4", "4", "4"},
        {"  +4 ", "4", "4"},
        {"100.5", "100.5", "100.5"},
        {"0.1", "0.1", "0.1"},                // the single and the double nearest 0.1 differ
        {"2.0000000267", "2", "2.0000000267"},  // one single, two doubles
        {"1e36", "1E36", "1E36"},
        {"1e48", "INF", "1E48"},              // beyond the single range
        {"0.0001", "0.0001", "0.0001"},       // the plain form's smallest
        {"0.00009", "9E-5", "9E-5"},
        {"9999999999", "1E10", "9999999999"},  // the single nearest is 10^10
        {"1234567890", "1234568000", "1234567890"},  // the single is 1234567936
        {"0", "0", "0"},
    };
    for (const ShortestCase& c : cases) {
        const Extended read = StrToFloat(c.text, ".");
        const double asDouble = std::fabs(read.ToDouble());
        EXPECT_EQ(platform::FormatShortest(Extended(asDouble).ToFloat(), "."), c.single) << c.text;
        EXPECT_EQ(platform::FormatShortest(asDouble, "."), c.dbl) << c.text;
    }
    EXPECT_EQ(platform::FormatShortest(2.5f, ","), "2,5");
    EXPECT_EQ(platform::FormatShortest(-0.25, ","), "-0,25");
}

// Every float's shortest text reads back to it through the input boxes'
// path.
TEST(NumberTextShortest, RoundTripsRandomFloats) {
    std::mt19937 random(20261215);
    for (int i = 0; i < 2000; ++i) {
        const auto bits = static_cast<std::uint32_t>(random()) & 0x7F7FFFFFu;  // finite, not negative
        const float value = __builtin_bit_cast(float, bits);
        const std::string text = platform::FormatShortest(value, ".");
        EXPECT_EQ(Extended(StrToFloat(text, ".").ToDouble()).ToFloat(), value) << text;
    }
}

// A table's numbers: a set count of significant digits, rounded on the
// exact value, trailing zeros dropped.
TEST(NumberTextSignificant, RoundsToTheDigitsAndLaysOutAsTheProgramsTexts) {
    struct Case {
        double value;
        int digits;
        const char* text;
    };
    const Case cases[] = {
        {3.2199379, 9, "3.2199379"},
        {1.0 / 3, 4, "0.3333"},
        {2.0 / 3, 9, "0.666666667"},
        {123456.7, 2, "120000"},
        {2.5e-7, 9, "2.5E-7"},
        {0.125, 2, "0.13"},          // a tie, exactly: away from zero
        {0.015, 1, "0.01"},          // 0.01499999999999999944...: below the tie
        {9.9999999999, 9, "10"},     // the carry adds a digit
        {-1e10, 3, "-1E10"},
        {0, 9, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::FormatSignificant(c.value, c.digits, "."), c.text) << c.value;
    EXPECT_EQ(platform::FormatSignificant(0.5, 9, ","), "0,5");
}

// The same digits in a sentence: the power of ten in words wherever the
// table's form has an exponent, plain everywhere else.
TEST(NumberTextSignificant, InWordsWhereTheTablesFormHasAnExponent) {
    struct Case {
        double value;
        int digits;
        const char* text;
    };
    const Case cases[] = {
        {7.06e-7, 1, "7 x 10^-7"},
        {7.06e10, 2, "7.1 x 10^10"},
        {1e-9, 2, "1 x 10^-9"},
        {-2.5e-30, 6, "-2.5 x 10^-30"},
        {9.96e9, 2, "1 x 10^10"},      // the carry takes it past the plain form
        {9.94e9, 2, "9900000000"},
        {0.000123, 2, "0.00012"},
        {0.0000123, 2, "1.2 x 10^-5"},
        {0.28, 2, "0.28"},
        {1e300, 3, "1 x 10^300"},
        {5e-324, 1, "5 x 10^-324"},    // the least subnormal
        {0, 6, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::FormatSignificantWords(c.value, c.digits, "."), c.text) << c.value;
    EXPECT_EQ(platform::FormatSignificantWords(7.06e10, 2, ","), "7,1 x 10^10");
}

} // namespace

