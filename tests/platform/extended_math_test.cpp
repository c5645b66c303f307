// Atan, Sin and Cos against libquadmath's 113-bit atanq, sinq and cosq: edge
// rows to the exact encoding, then sweeps that measure the worst error in
// units of the last place of the 64-bit significand and count the results
// that are not the quad value rounded to 64 bits. Where the x87 unit is
// there, how often its long double functions disagree is printed as well.
#include <gtest/gtest.h>

#include <quadmath.h>

#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/extended_math.h"
#include "support/extended_bits.h"
#include "support/quad.h"

namespace {

using platform::Extended;
using quelvane_test::Bits80;
using quelvane_test::BitsOf;
using quelvane_test::Hex;
using quelvane_test::Quad;
using quelvane_test::ToQuad;
__extension__ typedef unsigned __int128 U128;

std::string HexDouble(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a", v);
    return buf;
}

// The quad value rounded to nearest even at 64 bits. Every value met here is
// normal in both formats, which share the exponent bias.
Bits80 RoundToExtended(Quad q) {
    const auto bits = __builtin_bit_cast(U128, q);
    const auto sign = static_cast<std::uint16_t>((bits >> 127) != 0 ? 0x8000 : 0);
    auto exponent = static_cast<std::uint16_t>((bits >> 112) & 0x7FFF);
    const U128 significand = (bits & ((U128{1} << 112) - 1)) | (U128{1} << 112);
    auto kept = static_cast<std::uint64_t>(significand >> 49);
    const U128 rest = significand & ((U128{1} << 49) - 1);
    const U128 half = U128{1} << 48;
    if (rest > half || (rest == half && (kept & 1u) != 0)) {
        if (++kept == 0) {
            kept = std::uint64_t{1} << 63;
            ++exponent;
        }
    }
    return {static_cast<std::uint16_t>(sign | exponent), kept};
}

// |x - reference| in units of the last place of x's significand.
double UlpError(Extended x, Quad reference) {
    const int exponent = (x.SignExponentBits() & 0x7FFF) - 16383;
    return static_cast<double>(fabsq(ToQuad(x) - reference) / scalbnq(1, exponent - 63));
}

// splitmix64: small and the same sequence everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    // Uniform in [-limit, limit].
    double Uniform(double limit) {
        return limit * (static_cast<double>(static_cast<std::int64_t>(Next() >> 10) - (std::int64_t{1} << 53)) /
                        static_cast<double>(std::int64_t{1} << 53));
    }
    // Any finite double, all exponents equally likely.
    double AnyFinite() {
        for (;;) {
            const auto v = __builtin_bit_cast(double, Next());
            if (std::isfinite(v))
                return v;
        }
    }

private:
    std::uint64_t state_;
};

using Function = Extended (*)(double);
using QuadFunction = Quad (*)(Quad);

struct Named {
    const char* name;
    Function ours;
    QuadFunction quad;
#if defined(QUELVANE_HAVE_X87_EXTENDED)
    long double (*x87)(long double);
#endif
};

#if defined(QUELVANE_HAVE_X87_EXTENDED)
long double X87Atan(long double v) { return std::atan(v); }
long double X87Sin(long double v) { return std::sin(v); }
long double X87Cos(long double v) { return std::cos(v); }
const Named kAtan{"atan", platform::Atan, atanq, X87Atan};
const Named kSin{"sin", platform::Sin, sinq, X87Sin};
const Named kCos{"cos", platform::Cos, cosq, X87Cos};
#else
const Named kAtan{"atan", platform::Atan, atanq};
const Named kSin{"sin", platform::Sin, sinq};
const Named kCos{"cos", platform::Cos, cosq};
#endif

// The digest of every result bit of each sweep below. Recorded from this
// test's output in the build on the x87 unit and in the build on the
// software type, which printed the same ten values; with no result off the
// nearest, each is also the digest of the quad references rounded to 64
// bits. A changed digest means changed arguments or changed results.
struct SweepDigest {
    const char* function;
    const char* range;
    std::uint64_t digest;
};
constexpr SweepDigest kDigests[] = {
    {"atan", "random bit patterns", 0x429B6E2B114B2972u},
    {"atan", "[-2, 2]", 0xB2C03B4CBBD98F98u},
    {"sin", "[-4, 4]", 0xDEABF955DD586EAEu},
    {"sin", "doubles nearest multiples of pi/2", 0x1B6C3718B948D97Bu},
    {"sin", "[-1e6, 1e6]", 0xE9765C919E7E63D8u},
    {"sin", "random bit patterns", 0x3FD0F11B03308E83u},
    {"cos", "[-4, 4]", 0x151247BC42946DF1u},
    {"cos", "doubles nearest multiples of pi/2", 0xE0A13F58E001C1BCu},
    {"cos", "[-1e6, 1e6]", 0xE85C84872A04CD09u},
    {"cos", "random bit patterns", 0x489FD25DCD6A3F7Au},
};

std::uint64_t ExpectedDigest(const char* function, const char* range) {
    for (const SweepDigest& row : kDigests)
        if (std::string(row.function) == function && std::string(row.range) == range)
            return row.digest;
    ADD_FAILURE() << "no digest recorded for " << function << " over " << range;
    return 0;
}

// Worst error and disagreements over a run of arguments, and the digest of
// every result bit.
class Sweep {
public:
    explicit Sweep(const Named& f) : f_(f) {}
    void Check(double v) {
        const Extended ours = f_.ours(v);
        const Bits80 got = BitsOf(ours);
        const Quad reference = f_.quad(v);
        const double error = UlpError(ours, reference);
        if (error > worst_) {
            worst_ = error;
            worstAt_ = v;
        }
        if (got != RoundToExtended(reference))
            ++notNearest_;
#if defined(QUELVANE_HAVE_X87_EXTENDED)
        const Bits80 x87 = BitsOf(platform::HardwareExtended::FromNative(f_.x87(v)));
        if (got != x87)
            ++x87Differs_;
#endif
        digest_ = (digest_ ^ got.sig ^ (std::uint64_t{got.se} << 48)) * 0x100000001B3u;
        ++count_;
    }
    void Report(const char* range) const {
        std::printf("%s over %s: %" PRIu64 " arguments, worst %.4f ulp at %s, %" PRIu64
                    " not the nearest, %" PRIu64 " differ from x87 long double, digest %016" PRIX64 "\n",
                    f_.name, range, count_, worst_, HexDouble(worstAt_).c_str(), notNearest_, x87Differs_, digest_);
        EXPECT_LE(worst_, 1.0) << f_.name << " at " << HexDouble(worstAt_);
        EXPECT_EQ(notNearest_, 0u) << f_.name;
        EXPECT_EQ(digest_, ExpectedDigest(f_.name, range)) << f_.name << " over " << range;
    }

private:
    const Named& f_;
    double worst_ = 0, worstAt_ = 0;
    std::uint64_t count_ = 0, notNearest_ = 0, x87Differs_ = 0, digest_ = 0xCBF29CE484222325u;
};

constexpr Bits80 kNaN{0xFFFF, 0xC000000000000000u};
constexpr Bits80 kOne{0x3FFF, 0x8000000000000000u};
constexpr Bits80 kHalfPi{0x3FFF, 0xC90FDAA22168C235u};
constexpr Bits80 kQuarterPi{0x3FFE, 0xC90FDAA22168C235u};
// Stand-ins in the table, encodings nothing here produces: the quad value
// rounded to 64 bits, and the argument itself exactly.
constexpr Bits80 kNearest{0x7FFF, 1};
constexpr Bits80 kSelf{0x7FFF, 2};

// Six ulps of the double below 1 apart, the closest double to pi/2, and
// 6381956970095103 * 2^797, the double that comes closest to a multiple of
// pi/2 (about 2^-61 off).
const double kSmallestSubnormal = 0x1p-1074;
const double kWorstReduction = 0x1.6ac5b262ca1ffp+849;

struct EdgeRow {
    const Named& f;
    double v;
    Bits80 expected;
};

const EdgeRow kEdges[] = {
    {kAtan, 0.0, {0x0000, 0}},
    {kAtan, -0.0, {0x8000, 0}},
    {kAtan, INFINITY, kHalfPi},
    {kAtan, -INFINITY, {0xBFFF, kHalfPi.sig}},
    {kAtan, NAN, kNaN},
    {kAtan, kSmallestSubnormal, kSelf},
    {kAtan, -0x1.fffffffffffffp-1023, kSelf},  // largest subnormal
    {kAtan, 0x1.fffffffffffffp-35, kSelf},     // largest below 2^-34
    {kAtan, 0x1p-34, kNearest},
    {kAtan, 1.0, kQuarterPi},
    {kAtan, -1.0, {0xBFFE, kQuarterPi.sig}},
    {kAtan, 0x1.fffffffffffffp-1, kNearest},
    {kAtan, 0x1.0000000000001p+0, kNearest},
    {kAtan, 0x1p-7, kNearest},  // where the table starts
    {kAtan, 0x1.fffffffffffffp-8, kNearest},
    {kAtan, 128.0, kNearest},
    {kAtan, 0x1.fffffffffffffp+65, kNearest},
    {kAtan, 0x1p+66, kHalfPi},
    {kAtan, -DBL_MAX, {0xBFFF, kHalfPi.sig}},
    {kSin, 0.0, {0x0000, 0}},
    {kSin, -0.0, {0x8000, 0}},
    {kSin, INFINITY, kNaN},
    {kSin, -INFINITY, kNaN},
    {kSin, NAN, kNaN},
    {kSin, -kSmallestSubnormal, kSelf},
    {kSin, 0x1.fffffffffffffp-35, kSelf},
    {kSin, 1e-300, kSelf},
    {kSin, 1.0, kNearest},
    {kSin, -1.0, kNearest},
    {kSin, 0x1.921fb54442d18p+0, kOne},  // 1 - 2^-109 or so
    {kSin, 0x1.921fb54442d18p+1, kNearest},
    {kSin, 0x1.921fb54442d18p-1, kNearest},  // the last double without reduction
    {kSin, 0x1.921fb54442d19p-1, kNearest},
    {kSin, 4.0, kNearest},
    {kSin, -4.0, kNearest},
    {kSin, DBL_MAX, kNearest},
    {kSin, kWorstReduction, kNearest},
    {kCos, 0.0, kOne},
    {kCos, -0.0, kOne},
    {kCos, INFINITY, kNaN},
    {kCos, NAN, kNaN},
    {kCos, kSmallestSubnormal, kOne},
    {kCos, 0x1p-33, kOne},                                 // 1 - 2^-67
    {kCos, 0x1p-31, {0x3FFE, 0xFFFFFFFFFFFFFFFEu}},        // 1 - 2^-63 + 2^-124/24
    {kCos, 0x1.921fb54442d18p+0, kNearest},                 // about 6.1e-17
    {kCos, -0x1.921fb54442d18p+1, kNearest},
    {kCos, 1.0, kNearest},
    {kCos, 4.0, kNearest},
    {kCos, 0x1p+1023, kNearest},
    {kCos, kWorstReduction, kNearest},
};

TEST(ExtendedMath, EdgeArgumentsGiveTheExactEncoding) {
    for (const EdgeRow& row : kEdges) {
        Bits80 expected = row.expected;
        if (expected == kNearest)
            expected = RoundToExtended(row.f.quad(row.v));
        else if (expected == kSelf)
            expected = BitsOf(Extended(row.v));
        EXPECT_EQ(Hex(BitsOf(row.f.ours(row.v))), Hex(expected)) << row.f.name << "(" << HexDouble(row.v) << ")";
    }
}

#define Text(literal) Spelled(literal)
#define Spelled(literal) #literal

// The leading bits of the constants the reductions rest on, against M_PIq.
TEST(ExtendedMath, ConstantsAgreeWithQuadPi) {
    using platform::extended_math_detail::kHalfPiWords;
    using platform::extended_math_detail::kTwoOverPiWords;
    // M_PIq is a literal with the GNU Q suffix; read its digits instead.
    const Quad pi = strtoflt128(Text(M_PIq), nullptr);
    const Quad halfPi = scalbnq(static_cast<Quad>(kHalfPiWords[0]), -63) +
                        scalbnq(static_cast<Quad>(kHalfPiWords[1]), -127);
    EXPECT_LE(fabsq(halfPi - pi / 2), scalbnq(1, -112));
    const Quad twoOverPi = scalbnq(static_cast<Quad>(kTwoOverPiWords[0]), -64) +
                           scalbnq(static_cast<Quad>(kTwoOverPiWords[1]), -128);
    EXPECT_LE(fabsq(twoOverPi - 2 / pi), scalbnq(1, -113));
}

TEST(ExtendedMath, AtanWithinOneUlpEverywhere) {
    Random random(1);
    Sweep anyDouble(kAtan), upToTwo(kAtan);
    for (int i = 0; i < 300'000; ++i)
        anyDouble.Check(random.AnyFinite());
    for (int i = 0; i < 200'000; ++i)
        upToTwo.Check(random.Uniform(2.0));
    anyDouble.Report("random bit patterns");
    upToTwo.Report("[-2, 2]");
}

TEST(ExtendedMath, SinCosWithinOneUlpEverywhere) {
    for (const Named* f : {&kSin, &kCos}) {
        Random random(2);
        Sweep dense(*f), nearZeros(*f), wide(*f), anyDouble(*f);
        const int steps = 200'000;
        for (int i = -steps; i <= steps; ++i)  // every 2^-15 or so, jittered off the grid
            dense.Check(4.0 * i / steps + random.Uniform(0x1p-16));
        // Where the reduction cancels most: the doubles nearest k pi/2, and
        // their neighbours, for k up to 2^17 and then spread up to 2^60.
        const Quad halfPi = acosq(0);
        for (int k = 1; k <= 40'000; ++k) {
            const Quad multiple = halfPi * (k <= 20'000 ? k : static_cast<Quad>(random.Next() >> 4));
            const auto nearest = static_cast<double>(multiple);
            for (double v : {std::nextafter(nearest, 0.0), nearest, std::nextafter(nearest, INFINITY)})
                nearZeros.Check(v);
        }
        for (int i = 0; i < 100'000; ++i)
            wide.Check(random.Uniform(1e6));
        for (int i = 0; i < 100'000; ++i)
            anyDouble.Check(random.AnyFinite());
        dense.Report("[-4, 4]");
        nearZeros.Report("doubles nearest multiples of pi/2");
        wide.Report("[-1e6, 1e6]");
        anyDouble.Report("random bit patterns");
    }
}

} // namespace
