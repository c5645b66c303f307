#pragma once
// The two ways FastField works through the samples of a wire, both giving the
// x87 unit's bits.
//
// ExtendedKernel takes every step in platform::Extended, exactly as the
// checked integration does. Where Extended is the x87 unit that costs a few
// nanoseconds a sample; where it is the software type, a hundred and more
// (several hundred in WebAssembly).
//
// DoubleKernel is for the software type. The only values a sample leaves
// behind are the two running sums, each rounded to single precision, so it
// need not reproduce the extended intermediates, only those two floats. It
// computes each sum's new value in the processor's double arithmetic, with an
// error bound that covers both its own roundings and every rounding the x87
// chain makes (to 64 bits, to double, to 64 bits then double), and takes the
// float only where every value within the bound rounds to the same float.
// Otherwise (a float's rounding boundary within the bound: two samples of the
// 220 million of the 6000 m wire's arrow grid) and for everything
// non-finite, it hands that sample to ExtendedKernel, which then yields the
// x87 bits step by step.
//
// The bound. u = 2^-53 and U = 2^-64 are the relative errors of one rounding
// to double and to 64 bits; for finite inputs every value involved is zero or
// a normal number far inside the double range (DoubleKernel::Accepts), so
// each rounding is within them. The exact integrand is F = C D / B^1.5 with
// D = x - s, B = y^2 + D^2 (Ey: C y for C D).
//   x87: D to 64 bits (U), that to double (u), its square to 64 bits then
//   double (u + U), the sum with y^2 (exact in both) to 64 bits then double
//   (u + U): B within 4u + 4U, as both terms are positive. The root, the
//   product, the numerator C D (with the 64-bit D) and the quotient each add
//   U: the x87's f within 1.5 (4u + 4U) + 5U < 6.01u of F.
//   Ours: D, its square, B, the root, the product, the reciprocal, C D and the
//   last product each within u (C = 9e9 times a float has at most 49 bits and
//   y^2 at most 48: both exact): within 12.01u of F.
//   So the two integrands lie within 18.1u |f| of each other. The weights 2
//   and 4 are exact; adding the weighted term to the sum rounds t by u, and
//   the x87 rounds its sum to 64 bits (U) before it rounds to single. The
//   x87's 64-bit sum thus lies within 18.2u w|f| + 1.01u|t| of our t.
//   DoubleKernel uses 2^-46 w|f| + 2^-50 |t| (64u and 8u), over three times
//   that, which also covers rounding the bound itself and t -/+ bound.
// For Ey the numerator is rounded once in each (U, u) and D enters through B
// alone: 17u between the two.

#include <cfloat>
#include <cstdint>
#include <limits>
#include <optional>

#include "field/fast_field.h"
#include "field/field_math.h"

namespace field::fast_field_kernels {

// The two running Simpson sums, each rounded to single after every term.
struct Sums {
    float x, y;
};

// The wire's end points, interval count and step.
struct Wire {
    int n;
    float a, b, h;

    explicit Wire(float length)
        : n(IntervalsFor(length)), a((-Extended(length) * 0.5).ToFloat()), b((Extended(length) * 0.5).ToFloat()),
          h(((Extended(b) - a) / n).ToFloat()) {}

    // Sample i, computed afresh from i, h and a.
    float Sample(int i) const { return (Extended(i) * h + a).ToFloat(); }
};

// Both integrands at one sample, every step in Extended as the checked form
// takes it.
class ExtendedKernel {
public:
    explicit ExtendedKernel(const FieldQuery& q)
        : chargeFactor_(kCoulomb * q.chargeDensity), numeratorY_(chargeFactor_ * q.y),
          ySquared_(Extended(q.y) * q.y), x_(q.x) {}

    struct Integrands {
        Extended x, y;
    };
    Integrands At(float s) const {
        const Extended difference = x_ - s;
        const Extended p = DistanceCubed(difference, ySquared_);
        return {(chargeFactor_ * difference) / p, numeratorY_ / p};
    }

    // Adds the sample at s with weight w to both running sums.
    void Add(float s, int w, Sums& sums) const {
        const Extended difference = x_ - s;
        const Extended p = DistanceCubed(difference, ySquared_);
        const Extended fx = (chargeFactor_ * difference) / p;
        const Extended fy = numeratorY_ / p;
        sums.x = (fx * w + sums.x).ToFloat();
        sums.y = (fy * w + sums.y).ToFloat();
    }
    // The sums' first value: the end samples, a's term stored first.
    void Start(float a, float b, Sums& sums) const {
        const Extended differenceA = x_ - a;
        const Extended pa = DistanceCubed(differenceA, ySquared_);
        const float fax = ((chargeFactor_ * differenceA) / pa).ToFloat();
        const float fay = (numeratorY_ / pa).ToFloat();
        const Extended differenceB = x_ - b;
        const Extended pb = DistanceCubed(differenceB, ySquared_);
        sums.x = ((chargeFactor_ * differenceB) / pb + fax).ToFloat();
        sums.y = (numeratorY_ / pb + fay).ToFloat();
    }

private:
    Extended chargeFactor_;
    Extended numeratorY_;
    Extended ySquared_;
    Extended x_;
};

inline std::optional<FieldValue> Finish(const Sums& sums, float h) {
    const float ex = ((Extended(sums.x) * h) * kThird).ToFloat();
    const float ey = ((Extended(sums.y) * h) * kThird).ToFloat();
    if (!__builtin_isfinite(ex) || !__builtin_isfinite(ey))
        return std::nullopt;
    const float magnitude = MagnitudeExtended(ex, ey).ToFloat();
    if (!__builtin_isfinite(magnitude))
        return std::nullopt;
    return FieldValue{ex, ey, magnitude};
}

// FastField with every sample in ExtendedKernel.
inline std::optional<FieldValue> FieldInExtended(const FieldQuery& q) {
    const Wire wire(q.wireLength);
    const ExtendedKernel kernel(q);
    Sums sums{};
    kernel.Start(wire.a, wire.b, sums);
    // n is even: odd samples weigh 4, even ones 2, and the last one is odd.
    for (int i = 1; i < wire.n - 1; i += 2) {
        kernel.Add(wire.Sample(i), 4, sums);
        kernel.Add(wire.Sample(i + 1), 2, sums);
    }
    kernel.Add(wire.Sample(wire.n - 1), 4, sums);
    return Finish(sums, wire.h);
}

// Double arithmetic here must be exactly IEEE double, without wider
// intermediates: FieldInDouble is only used where FLT_EVAL_METHOD is 0.
// Both formats are IEEE, so a double beyond the single range narrows to an
// infinity (and the sample goes to the extended steps) rather than to
// anything undefined; no range test is spent on it in the inner loop.
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559);

class DoubleKernel {
public:
    // Finite inputs. Then every double value below is normal or zero: |x - s|
    // lies in [2^-149, 2^129] or is 0, B in [2^-298, 2^259], the integrands
    // in [2^-654, 2^737] or 0.
    static bool Accepts(const FieldQuery& q) {
        return __builtin_isfinite(q.wireLength) && __builtin_isfinite(q.chargeDensity) && __builtin_isfinite(q.x) &&
               __builtin_isfinite(q.y);
    }

    explicit DoubleKernel(const FieldQuery& q)
        : extended_(q), x_(q.x), ySquared_(static_cast<double>(q.y) * q.y),
          chargeFactor_(9.0e9 * static_cast<double>(q.chargeDensity)),
          numeratorY_(chargeFactor_ * static_cast<double>(q.y)) {}

    // Each sum's new value t before its rounding to single, and the bound
    // within which the x87's 64-bit value lies. kBoundBits sets the bound
    // (2^-kBoundBits w |f| + 2^-(kBoundBits + 4) |t|); the tests loosen it to
    // send many samples down the other path.
    struct Estimate {
        double tx, ex, ty, ey;
    };
    template <int kBoundBits = 46>
    Estimate At(float s, double w, Sums sums) const {
        constexpr double kIntegrandBound = 1.0 / static_cast<double>(std::uint64_t{1} << kBoundBits);
        constexpr double kSumBound = kIntegrandBound / 16;
        const double d = x_ - static_cast<double>(s);
        const double base = ySquared_ + d * d;
        const double reciprocal = 1.0 / (base * __builtin_sqrt(base));
        const double fx = (chargeFactor_ * d) * reciprocal;
        const double fy = numeratorY_ * reciprocal;
        const double tx = w * fx + static_cast<double>(sums.x);
        const double ty = w * fy + static_cast<double>(sums.y);
        return {tx, kIntegrandBound * (w * __builtin_fabs(fx)) + kSumBound * __builtin_fabs(tx), ty,
                kIntegrandBound * (w * __builtin_fabs(fy)) + kSumBound * __builtin_fabs(ty)};
    }

    // Adds the sample at s with weight w (2 or 4) to both sums; false once a
    // sum is no longer finite (it stays so, and the field faults).
    template <int kBoundBits = 46>
    bool Add(float s, int w, Sums& sums) const {
        const Estimate e = At<kBoundBits>(s, w, sums);
        const float xLow = static_cast<float>(e.tx - e.ex), xHigh = static_cast<float>(e.tx + e.ex);
        const float yLow = static_cast<float>(e.ty - e.ey), yHigh = static_cast<float>(e.ty + e.ey);
        const std::uint32_t xBits = __builtin_bit_cast(std::uint32_t, xLow);
        const std::uint32_t yBits = __builtin_bit_cast(std::uint32_t, yLow);
        // Rounding to single is monotone: both ends of the interval giving one
        // float (the same sign of zero included) fixes the x87's float. Zero
        // terms on a zero sum leave a bound of 0: t is then the exact sum,
        // signed as the x87 signs it, and t - 0 keeps that sign where t + 0
        // would not.
        const bool xKnown = xBits == __builtin_bit_cast(std::uint32_t, xHigh) || e.ex == 0;
        const bool yKnown = yBits == __builtin_bit_cast(std::uint32_t, yHigh) || e.ey == 0;
        constexpr std::uint32_t kExponent = 0x7F800000u;
        if (xKnown && yKnown && (xBits & kExponent) != kExponent && (yBits & kExponent) != kExponent) [[likely]] {
            sums = {xLow, yLow};
            return true;
        }
        extended_.Add(s, w, sums);
        return __builtin_isfinite(sums.x) && __builtin_isfinite(sums.y);
    }

    void Start(float a, float b, Sums& sums) const { extended_.Start(a, b, sums); }

private:
    ExtendedKernel extended_;
    double x_;
    double ySquared_;     // y * y, exact: 48 bits at most
    double chargeFactor_;  // 9e9 (25 bits) times a float: exact
    double numeratorY_;
};

// Sample i in doubles: i * h has at most 19 + 24 bits, and adding a keeps the
// result within 45 bits (every sample is a multiple of the smaller of the
// units in the last place of h and a, and at most about |a| in size), so the
// double sum is exact, as the extended one is, and both round once to single.
inline float SampleInDouble(int i, double h, double a) { return static_cast<float>(i * h + a); }

// FastField with every sample in DoubleKernel, for queries it accepts.
template <int kBoundBits = 46>
std::optional<FieldValue> FieldInDouble(const FieldQuery& q) {
    if (!DoubleKernel::Accepts(q))
        return FieldInExtended(q);
    const Wire wire(q.wireLength);
    const DoubleKernel kernel(q);
    Sums sums{};
    kernel.Start(wire.a, wire.b, sums);
    // A sum once infinite or NaN stays so, and Finish declines.
    if (!__builtin_isfinite(sums.x) || !__builtin_isfinite(sums.y))
        return std::nullopt;
    const double h = wire.h, a = wire.a;
    for (int i = 1; i < wire.n - 1; i += 2) {
        if (!kernel.Add<kBoundBits>(SampleInDouble(i, h, a), 4, sums) ||
            !kernel.Add<kBoundBits>(SampleInDouble(i + 1, h, a), 2, sums))
            return std::nullopt;
    }
    if (!kernel.Add<kBoundBits>(SampleInDouble(wire.n - 1, h, a), 4, sums))
        return std::nullopt;
    return Finish(sums, wire.h);
}

} // namespace field::fast_field_kernels
