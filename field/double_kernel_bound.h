#pragma once
// The double kernel's error bound, and the test that keeps a float under it.
// A sample leaves nothing behind but the two running sums, each rounded to
// single, so the double kernel (double_kernel.h) need not reproduce the
// x87's extended intermediates, only those two floats. It works out each
// sum's next value t = w f + sum in IEEE double and keeps F, t rounded to
// single, where every value within the bound of t rounds to F too: the x87's
// 64-bit sum T lies within it, so F is the x87's float. Otherwise (a float's
// rounding boundary within the bound: two samples of the 220 million of the
// 6000 m wire's arrow grid) and for everything non-finite, the sample goes
// to the extended steps (extended_kernel.h).

#include <cstdint>
#include <limits>

#include "field/fast_field.h"

namespace field::fast_field_kernels {

// Double arithmetic here must be exactly IEEE double, without wider
// intermediates: the double kernel is only used where FLT_EVAL_METHOD is 0.
// Both formats are IEEE, so a double beyond the single range narrows to an
// infinity (and the sample goes to the extended steps) rather than to
// anything undefined; no range test is spent on it in the inner loop.
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559);

// Finite inputs. Then every double value of the kernel is normal or zero:
// |x - s| lies in [2^-149, 2^129] or is 0, B in [2^-298, 2^259], the
// integrands in [2^-654, 2^460] or 0 (C / D^2 and C / y^2 at most
// 2^161 / 2^-298), the sums below 2^462. So each rounding, to double or to
// 64 bits, is within its relative error, u = 2^-53 or U = 2^-64, which the
// bound counts.
inline bool DoubleKernelAccepts(const FieldQuery& q) {
    return __builtin_isfinite(q.wireLength) && __builtin_isfinite(q.chargeDensity) && __builtin_isfinite(q.x) &&
           __builtin_isfinite(q.y);
}

// The bound within which the x87's 64-bit sum T lies from t = w f + sum:
// 2^-kExponent w|f| + 2^-(kExponent + 4) |t|, with w f the weighted term
// (`weighted`) of the double kernel. The kernels take the one below,
// X87Bound.
template <int kExponent>
struct ErrorBound {
    // 2^-kExponent: times w|f|, a power of two times it, exact.
    static constexpr double kTerm = 1.0 / static_cast<double>(std::uint64_t{1} << kExponent);

    // The lanes of L (lanes::Lanes<N>, or a processor's own form of it)
    // where `single`, t rounded to single precision (held as a double), is
    // the x87's float: every value within the bound of t rounds to it as
    // well, and to a zero of the same sign. Infinities and NaNs are never
    // confirmed this way (a zero term needs no bound: callers add the lanes
    // where it is).
    template <typename L>
    [[gnu::always_inline]] static typename L::Wide Confirmed(typename L::Doubles weighted, typename L::Doubles t,
                                                             typename L::Doubles single) {
        // A float of [2^p, 2^(p+1)) has a unit in the last place of
        // 2^(p-23), and the floats around it lie a unit away, but for a power
        // of two, whose lower neighbour lies half a unit away; so every value
        // closer than 2^(p-24) rounds to it, and for a power of two 2^(p-25):
        // this factor takes a power of two to the power below it, p - 1, and
        // leaves every other float's power of two alone.
        constexpr double kJustBelowOne = 1 - 0x1p-24;
        // The sum's share of the bound is below 2^-(kExponent + 4) 2^(p+2)
        // and goes into the margin, leaving t's distance and the term's
        // share to test.
        constexpr double kMargin = 0x1p-24 - kTerm / 4;
        // An infinity's or a NaN's distance is no number at all (inf - inf),
        // so neither passes either test below.
        const typename L::Doubles margin = L::PowerOfTwo(single * kJustBelowOne) * kMargin;
        // Only exact sides enter the comparison: the margin (a power of two
        // times kMargin), |t - F| (t and F lie within a factor of two of each
        // other, or F is zero) and kTerm w|f|; the one rounding, of their
        // sum, is monotone, so the rounded sum lies below a margin only where
        // the exact one does. A value exactly on a boundary (a tie, which t
        // itself may be) is never confirmed: which way the x87's value
        // rounds then depends on what the bound cannot see.
        const typename L::Doubles distance = L::Abs(t - single) + kTerm * L::Abs(weighted);
        // Nearly every block of lanes is confirmed by the margin alone, and
        // that answer is the whole one: a lane within a margin has a nonzero
        // F (a zero's margin is zero), so the tests below would add nothing.
        // Leaving them out of the common step halves the SIMD128 grid's time
        // in V8.
        const typename L::Wide normal = distance < margin;
        if (__builtin_expect(L::All(normal), 1))
            return normal;
        // Below 2^-126 (subnormal floats, zero, and the power of two 2^-126,
        // whose lower neighbour is subnormal) floats lie 2^-149 apart, so
        // every value closer than 2^-150 rounds to F; there |t| < 2^-125 and
        // the sum's share of the bound, 2^-(kExponent + 4) |t| < 2^-175, goes
        // into this margin's 2^-174 below 2^-150. (Above, this margin is at
        // most the one before: it adds only what the power of two's lost.)
        constexpr double kSubnormalMargin = 0x1p-150 - 0x1p-174;
        // A zero F: the x87's T must have t's sign, which then both zeros
        // keep. T lies within kTerm w|f| + 2^-(kExponent + 4) |t| of t, below
        // |t| where 2 kTerm w|f| < |t| (exact on both sides), as the second
        // share is far below |t| / 2.
        const typename L::Wide signKept = (single != 0.0) | (2 * kTerm * L::Abs(weighted) < L::Abs(t));
        return ((distance < margin) | (distance < kSubnormalMargin)) & signKept;
    }
};

// The bound's exponent. The x87's integrand f lies within 6.01u of the exact
// one (ExtendedKernel::Add), the double kernel's w f within 12.01u of w F
// (DoubleLanes::WeightedAt): within 18.1u |f| of each other. The x87's
// weighted term is exact, and it rounds its sum to 64 bits (U) where the
// double kernel rounds t (u), so T lies within 18.2u w|f| + 1.01u|t| of t.
// 2^-46 w|f| + 2^-50 |t| is 128u w|f| + 8u|t|: about seven times both terms,
// so the slight difference between the double kernel's w f and the exact one
// the terms are taken of is covered too. (For Ey, 17u between the two.)
inline constexpr int kBoundExponent = 46;
using X87Bound = ErrorBound<kBoundExponent>;

} // namespace field::fast_field_kernels
