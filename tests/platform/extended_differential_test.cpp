// The software extended type against the x87 unit of this machine, bit for
// bit: hand-picked edge rows, then random operands weighted toward the places
// where rounding goes wrong (extreme exponents, subnormals, significands of
// few bits or all ones, near ties at 64, 53 and 24 bits, nearby exponents for
// cancellation). QUELVANE_DIFFERENTIAL_OPERANDS sets how many random operands
// each operation gets (default three million); QUELVANE_DIFFERENTIAL_SEED
// varies them.
#include <gtest/gtest.h>

#include <cfloat>
#include <cinttypes>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "platform/hardware_extended.h"
#include "platform/soft_extended.h"
#include "support/extended_bits.h"
#include "support/splitmix.h"

#if defined(QUELVANE_HAVE_X87_EXTENDED)

namespace {

using platform::HardwareExtended;
using platform::SoftExtended;

using quelvane_test::Bits80;
using quelvane_test::Hex;

SoftExtended Soft(Bits80 b) { return SoftExtended::FromBits(b.se, b.sig); }
HardwareExtended Hard(Bits80 b) { return HardwareExtended::FromBits(b.se, b.sig); }

// Same encoding, or both NaN (which NaN comes out is not part of the contract).
bool Same(SoftExtended s, HardwareExtended h) {
    if (s.IsNaN() || h.IsNaN())
        return s.IsNaN() && h.IsNaN();
    return s.SignExponentBits() == h.SignExponentBits() && s.SignificandBits() == h.SignificandBits();
}

bool SameDouble(double a, double b) {
    if (a != a || b != b)
        return a != a && b != b;
    return __builtin_bit_cast(std::uint64_t, a) == __builtin_bit_cast(std::uint64_t, b);
}

bool SameFloat(float a, float b) {
    if (a != a || b != b)
        return a != a && b != b;
    return __builtin_bit_cast(std::uint32_t, a) == __builtin_bit_cast(std::uint32_t, b);
}

std::uint64_t OperandCount() {
    return quelvane_test::CountFromEnvironment("QUELVANE_DIFFERENTIAL_OPERANDS", 3'000'000);
}

class Random : public quelvane_test::SplitMix64 {
public:
    explicit Random(std::uint64_t salt) : SplitMix64("QUELVANE_DIFFERENTIAL_SEED", salt) {}
};

// A significand with the integer bit set, drawn from the shapes that stress
// rounding.
std::uint64_t EdgySignificand(Random& r) {
    constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
    switch (r.Below(8)) {
    case 0:
        return kTop;
    case 1:
        return ~std::uint64_t{0};
    case 2: {  // a few bits set: exact results, ties and near ties
        std::uint64_t s = kTop;
        for (std::uint64_t n = r.Below(3); n-- > 0;)
            s |= std::uint64_t{1} << r.Below(64);
        return s;
    }
    case 3: {  // runs of ones at the bottom or the top
        const unsigned run = static_cast<unsigned>(r.Below(63)) + 1;
        return r.Coin() ? kTop | ((std::uint64_t{1} << run) - 1) : ~((std::uint64_t{1} << (64 - run)) - 1);
    }
    case 4: {  // near a tie when narrowed to double (11 bits cut) or float (40 bits cut)
        const unsigned cut = r.Coin() ? 11 : 40;
        const std::uint64_t half = std::uint64_t{1} << (cut - 1);
        const std::uint64_t low[] = {half, half - 1, half + 1, 0, (half << 1) - 1};
        return ((r.Next() | kTop) & ~((half << 1) - 1)) | low[r.Below(5)];
    }
    default:
        return r.Next() | kTop;
    }
}

// A biased exponent from the regions where results change character.
std::uint16_t EdgyExponent(Random& r) {
    switch (r.Below(8)) {
    case 0:
        return static_cast<std::uint16_t>(1 + r.Below(70));  // near and at the subnormal boundary
    case 1:
        return static_cast<std::uint16_t>(0x7FFE - r.Below(70));  // near overflow
    case 2:
        return static_cast<std::uint16_t>(16383 - 1100 + r.Below(2200));  // double's range and its edges
    case 3:
        return static_cast<std::uint16_t>(16383 - 160 + r.Below(320));  // float's range and its edges
    case 4:
        return static_cast<std::uint16_t>(16383 - 40 + r.Below(80));  // what the program computes with
    default:
        return static_cast<std::uint16_t>(1 + r.Below(0x7FFE));
    }
}

Bits80 EdgyOperand(Random& r) {
    const std::uint16_t sign = r.Coin() ? 0x8000 : 0;
    switch (r.Below(24)) {
    case 0:
        return {sign, 0};  // zero
    case 1:
        return {static_cast<std::uint16_t>(sign | 0x7FFF), std::uint64_t{1} << 63};  // infinity
    case 2:
        return {static_cast<std::uint16_t>(sign | 0x7FFF), (std::uint64_t{3} << 62) | (r.Next() >> 2)};  // NaN
    case 3:
    case 4: {  // subnormal
        const std::uint64_t s = EdgySignificand(r) >> (1 + r.Below(63));
        return {sign, s != 0 ? s : 1};
    }
    default:
        return {static_cast<std::uint16_t>(sign | EdgyExponent(r)), EdgySignificand(r)};
    }
}

// A second operand near the first in magnitude (cancellation, alignment by a
// few bits, ties from the bits shifted out) or independent of it.
Bits80 Partner(Random& r, Bits80 a) {
    Bits80 b = EdgyOperand(r);
    if (r.Below(3) == 0) {
        const int exponent = a.se & 0x7FFF;
        const int shifted = exponent - static_cast<int>(r.Below(70)) + (r.Coin() ? 0 : 1);
        if (shifted >= 1 && shifted < 0x7FFF && (a.se & 0x7FFF) != 0x7FFF) {
            b.se = static_cast<std::uint16_t>((b.se & 0x8000) | shifted);
            if (r.Coin())
                b.sig = a.sig ^ (r.Coin() ? 1u : (r.Next() & 0xFFFu));
            b.sig |= std::uint64_t{1} << 63;
        }
    }
    return b;
}

// The fixed rows every run checks, whatever the random draw.
const Bits80 kEdgeRows[] = {
    {0x0000, 0},                          // +0
    {0x8000, 0},                          // -0
    {0x0000, 1},                          // smallest subnormal
    {0x0000, 0x7FFFFFFFFFFFFFFF},         // largest subnormal
    {0x0001, 0x8000000000000000},         // smallest normal
    {0x0001, 0x8000000000000001},
    {0x7FFE, 0xFFFFFFFFFFFFFFFF},         // largest finite
    {0x7FFE, 0x8000000000000000},
    {0x7FFF, 0x8000000000000000},         // +inf
    {0xFFFF, 0x8000000000000000},         // -inf
    {0x7FFF, 0xC000000000000000},         // quiet NaN
    {0x3FFF, 0x8000000000000000},         // 1
    {0x3FFF, 0x8000000000000001},         // 1 + ulp
    {0x3FFE, 0xFFFFFFFFFFFFFFFF},         // 1 - ulp/2
    {0x4000, 0xC000000000000000},         // 3
    {0x3FFD, 0xAAAAAAAAAAAAAAAB},         // 1/3
    {0x3C00, 0x8000000000000400},         // a double tie (bit 10 alone below the kept 53)
    {0x3C00, 0x8000000000000C00},         // a double tie, odd kept bit
    {0x3FFF, 0x8000008000000000},         // a float tie
    {0x3FFF, 0x8000018000000000},         // a float tie, odd kept bit
    {0x43FE, 0xFFFFFFFFFFFFFC00},         // rounds past DBL_MAX
    {0x43FE, 0xFFFFFFFFFFFFFBFF},         // rounds to DBL_MAX
    {0x407E, 0xFFFFFF8000000000},         // float overflow tie
    {0x407E, 0xFFFFFF7FFFFFFFFF},         // just under it: FLT_MAX
    {0x3BCC, 0x8000000000000000},         // 2^-1075: half the smallest double subnormal
    {0x3BCC, 0x8000000000000001},
    {0x3F69, 0x8000000000000000},         // 2^-150: half the smallest float subnormal
    {0x3F69, 0xC000000000000000},
    {0x3C01, 0xFFFFFFFFFFFFF800},         // rounds up into the smallest normal double
};

struct BinaryCase {
    const char* name;
    std::function<SoftExtended(SoftExtended, SoftExtended)> soft;
    std::function<HardwareExtended(HardwareExtended, HardwareExtended)> hard;
};

const BinaryCase kBinaryCases[] = {
    {"+", [](SoftExtended a, SoftExtended b) { return a + b; },
     [](HardwareExtended a, HardwareExtended b) { return a + b; }},
    {"-", [](SoftExtended a, SoftExtended b) { return a - b; },
     [](HardwareExtended a, HardwareExtended b) { return a - b; }},
    {"*", [](SoftExtended a, SoftExtended b) { return a * b; },
     [](HardwareExtended a, HardwareExtended b) { return a * b; }},
    {"/", [](SoftExtended a, SoftExtended b) { return a / b; },
     [](HardwareExtended a, HardwareExtended b) { return a / b; }},
};

::testing::AssertionResult BinaryAgrees(const BinaryCase& c, Bits80 a, Bits80 b) {
    const SoftExtended s = c.soft(Soft(a), Soft(b));
    const HardwareExtended h = c.hard(Hard(a), Hard(b));
    if (Same(s, h))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Hex(a) << " " << c.name << " " << Hex(b) << ": software "
                                         << Hex({s.SignExponentBits(), s.SignificandBits()}) << ", hardware "
                                         << Hex({h.SignExponentBits(), h.SignificandBits()});
}

// Runs `check` on every edge row (and pair of rows where it takes two) and on
// the random operands; stops at the first disagreement.
TEST(ExtendedDifferential, BinaryOperationsMatchTheHardware) {
    for (const BinaryCase& c : kBinaryCases) {
        for (Bits80 a : kEdgeRows)
            for (Bits80 b : kEdgeRows)
                ASSERT_TRUE(BinaryAgrees(c, a, b));
        Random r(c.name[0]);
        for (std::uint64_t i = OperandCount(); i-- > 0;) {
            const Bits80 a = EdgyOperand(r);
            ASSERT_TRUE(BinaryAgrees(c, a, Partner(r, a)));
        }
    }
}

TEST(ExtendedDifferential, ComparisonsMatchTheHardware) {
    auto agrees = [](Bits80 a, Bits80 b) -> ::testing::AssertionResult {
        const SoftExtended s = Soft(a), t = Soft(b);
        const HardwareExtended h = Hard(a), k = Hard(b);
        const bool soft[] = {s == t, s < t, s <= t, s > t, s >= t};
        const bool hard[] = {h == k, h < k, h <= k, h > k, h >= k};
        for (int i = 0; i < 5; ++i)
            if (soft[i] != hard[i])
                return ::testing::AssertionFailure() << "comparison " << i << " of " << Hex(a) << " and " << Hex(b);
        return ::testing::AssertionSuccess();
    };
    for (Bits80 a : kEdgeRows)
        for (Bits80 b : kEdgeRows)
            ASSERT_TRUE(agrees(a, b));
    Random r(7);
    for (std::uint64_t i = OperandCount(); i-- > 0;) {
        const Bits80 a = EdgyOperand(r);
        ASSERT_TRUE(agrees(a, r.Below(4) == 0 ? a : Partner(r, a)));
    }
}

::testing::AssertionResult UnaryAgrees(Bits80 a) {
    const SoftExtended root = Sqrt(Soft(a));
    const HardwareExtended hardRoot = Sqrt(Hard(a));
    if (!Same(root, hardRoot))
        return ::testing::AssertionFailure() << "sqrt " << Hex(a) << ": software " << Hex({root.SignExponentBits(), root.SignificandBits()}) << ", hardware " << Hex({hardRoot.SignExponentBits(), hardRoot.SignificandBits()});
    if (!Same(-Soft(a), -Hard(a)))
        return ::testing::AssertionFailure() << "negation " << Hex(a);
    if (!SameDouble(Soft(a).ToDouble(), Hard(a).ToDouble()))
        return ::testing::AssertionFailure() << "to double " << Hex(a);
    if (!SameFloat(Soft(a).ToFloat(), Hard(a).ToFloat()))
        return ::testing::AssertionFailure() << "to float " << Hex(a);
    const SoftExtended s = Soft(a);
    const HardwareExtended h = Hard(a);
    const bool soft[] = {s.IsNaN(), s.IsInf(), s.IsFinite(), s.IsZero(), s.SignBit()};
    const bool hard[] = {h.IsNaN(), h.IsInf(), h.IsFinite(), h.IsZero(), s.IsNaN() ? s.SignBit() : h.SignBit()};
    for (int i = 0; i < 5; ++i)
        if (soft[i] != hard[i])
            return ::testing::AssertionFailure() << "query " << i << " of " << Hex(a);
    if (s.IsFinite() && (h < HardwareExtended(0x1p63) && h > HardwareExtended(-0x1p63)) &&
        s.TruncateToInt64() != h.TruncateToInt64())
        return ::testing::AssertionFailure() << "truncation " << Hex(a);
    return ::testing::AssertionSuccess();
}

TEST(ExtendedDifferential, RootNarrowingAndQueriesMatchTheHardware) {
    for (Bits80 a : kEdgeRows)
        ASSERT_TRUE(UnaryAgrees(a));
    Random r(11);
    for (std::uint64_t i = OperandCount(); i-- > 0;) {
        Bits80 a = EdgyOperand(r);
        if (r.Below(4) == 0) {  // the range truncation is used in, weighted to its ends
            a.se = static_cast<std::uint16_t>((a.se & 0x8000) | (16383 + r.Below(64)));
            a.sig |= std::uint64_t{1} << 63;
        }
        ASSERT_TRUE(UnaryAgrees(a));
    }
}

// The product the software type builds from 32-bit halves where the
// processor has no 64 x 64 -> 128 multiply (WebAssembly), held against it.
TEST(ExtendedDifferential, ProductsFromHalvesAreExact) {
    using platform::Multiply64ByHalves;
    using U128 = platform::SoftExtendedU128;
    Random r(17);
    for (std::uint64_t i = OperandCount(); i-- > 0;) {
        const std::uint64_t a = i < 4 ? ~std::uint64_t{0} >> (i * 16) : r.Next() >> r.Below(64);
        const std::uint64_t b = i < 4 ? ~std::uint64_t{0} : r.Next() >> r.Below(64);
        ASSERT_TRUE(Multiply64ByHalves(a, b) == U128{a} * b) << std::hex << a << " * " << b;
    }
}

TEST(ExtendedDifferential, ConversionsInAreExact) {
    auto fromDouble = [](double d) -> ::testing::AssertionResult {
        if (Same(SoftExtended(d), HardwareExtended(d)))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "from double " << std::hexfloat << d;
    };
    auto fromFloat = [](float f) -> ::testing::AssertionResult {
        if (Same(SoftExtended(f), HardwareExtended(f)))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "from float " << std::hexfloat << f;
    };
    auto fromInteger = [](long long v) -> ::testing::AssertionResult {
        if (Same(SoftExtended(v), HardwareExtended(v)) &&
            Same(SoftExtended(static_cast<int>(v)), HardwareExtended(static_cast<int>(v))))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "from integer " << v;
    };
    for (double d : {0.0, -0.0, DBL_MIN, DBL_TRUE_MIN, -DBL_TRUE_MIN, DBL_MAX, __builtin_inf(), -__builtin_inf()})
        ASSERT_TRUE(fromDouble(d));
    for (float f : {0.0f, -0.0f, FLT_MIN, FLT_TRUE_MIN, FLT_MAX, -__builtin_inff()})
        ASSERT_TRUE(fromFloat(f));
    for (long long v : {0LL, 1LL, -1LL, LLONG_MIN, LLONG_MAX, static_cast<long long>(INT_MIN)})
        ASSERT_TRUE(fromInteger(v));
    Random r(13);
    for (std::uint64_t i = OperandCount(); i-- > 0;) {
        const std::uint64_t bits = r.Next();
        ASSERT_TRUE(fromDouble(__builtin_bit_cast(double, bits)));
        ASSERT_TRUE(fromFloat(__builtin_bit_cast(float, static_cast<std::uint32_t>(bits))));
        ASSERT_TRUE(fromInteger(static_cast<long long>(bits >> r.Below(64))));
    }
}

} // namespace

#endif
