#pragma once
// The ways FastField works through the samples of a wire, all giving the
// x87 unit's bits.
//
// ExtendedKernel takes every step in platform::Extended, exactly as the
// checked integration does. Where Extended is the x87 unit that costs a few
// nanoseconds a sample; where it is the software type, a hundred and more
// (several hundred in WebAssembly).
//
// The double kernel leaves the extended steps to the samples that need them.
// The only values a sample leaves behind are the two running sums, each
// rounded to single precision, so it need not reproduce the extended
// intermediates, only those two floats. It computes each sum's new value in
// the processor's double arithmetic, with an error bound that covers both its
// own roundings and every rounding the x87 chain makes (to 64 bits, to
// double, to 64 bits then double), and takes the float only where every value
// within the bound rounds to the same float. Otherwise (a float's rounding
// boundary within the bound: two samples of the 220 million of the 6000 m
// wire's arrow grid) and for everything non-finite, it hands that sample to
// ExtendedKernel, which then yields the x87 bits step by step.
// DoubleLanes runs it in the lanes of the processor's vector registers
// (field/lanes.h): FieldsInLanes over several points of one wire at once,
// FieldInBlocks over one point a block of consecutive samples at a time;
// DoubleKernel is its single lane.
//
// The bound. u = 2^-53 and U = 2^-64 are the relative errors of one rounding
// to double and to 64 bits; for finite inputs every value involved is zero or
// a normal number far inside the double range (DoubleKernelAccepts), so each
// rounding is within them. The exact integrand is F = C D / B^1.5 with
// D = x - s, B = y^2 + D^2 (Ey: C y for C D).
//   x87: D to 64 bits (U), that to double (u), its square to 64 bits then
//   double (u + U), the sum with y^2 (exact in both) to 64 bits then double
//   (u + U): B within 4u + 4U, as both terms are positive. The root, the
//   product, the numerator C D (with the 64-bit D) and the quotient each add
//   U: the x87's f within 1.5 (4u + 4U) + 5U < 6.01u of F.
//   Ours: D, its square, B, the root, the product, the quotient w / (B root B),
//   C D and the last product each within u (C = 9e9 times a float has at most
//   49 bits and y^2 at most 48: both exact): within 12.01u of w F. The weight
//   w (2 or 4) enters as that quotient's numerator, exactly as a product by it
//   would: a power of two scales the exact quotient and its rounding alike.
//   So the two integrands lie within 18.1u |f| of each other. The weights 2
//   and 4 are exact in the x87's products; adding the weighted term to the
//   sum rounds t by u, and the x87 rounds its sum to 64 bits (U) before it
//   rounds to single. The x87's 64-bit sum T thus lies within
//   18.2u w|f| + 1.01u|t| of our t.
//   The kernel uses 2^-46 w|f| + 2^-50 |t| (128u and 8u): about seven times
//   both terms, so the slight difference between our w f and the exact one
//   the terms are taken of is covered too.
// For Ey the numerator is rounded once in each (U, u) and D enters through B
// alone: 17u between the two.
//
// The float taken. The sum goes on as F, t rounded to single, computed
// without waiting for the bound; the bound then confirms it where every value
// within the bound of t, T among them, rounds to F too: where t lies closer
// to F than the nearest rounding boundary, less the bound (DoubleLanes::
// Confirmed, which says how). Only exact sides enter that comparison: F and
// the boundary's distance are exact, |t - F| is (t and F lie within a factor
// of two of each other), and so is 2^-46 w|f|, a power of two times w|f|; the
// one rounding, of their sum, is monotone, so the rounded sum lies below the
// distance only where the exact one does. A value exactly on a boundary (a
// tie, which t itself may be) is never confirmed: which way the x87's value
// rounds then depends on what the bound cannot see. Where w f is zero, so is
// the x87's term (zero numerators in both), and t is the exact sum, signed as
// the x87 signs it: it needs no bound. Where the numerator is zero throughout
// (zero density; Ey on the wire's line), every term is (DoubleLanes::ZeroX,
// ZeroY), but where the quotient is infinite (the field point on a sample of
// the wire itself): 0 times it leaves the sum NaN, and the field faults, as
// the x87's step does.
//
// The lanes. Lane k of DoubleLanes forms, from its own operands, the same
// IEEE operations in the same order as DoubleKernel does for one sample, each
// rounded as the scalar operation rounds it; its values are DoubleKernel's to
// the bit, and the bound holds lane by lane. FieldsInLanes gives each lane
// one point of the grid, with that point's own running sums in sample order.
// FieldInBlocks gives the lanes consecutive samples of one point: the lanes
// work out the integrands, while the sums are still formed one step after
// another, each step t rounded to single as above; the N steps are then
// confirmed side by side, and a step counts only when every step before it
// was confirmed. Neither re-associates any sum, so the bound has nothing more
// to cover. FieldsInLanes takes its steps in blocks alike: a block's sums step
// by step for all lanes, then all its steps confirmed.

#include <cfloat>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "field/fast_field.h"
#include "field/field_math.h"
#include "field/lanes.h"

namespace field::fast_field_kernels {

// The two running Simpson sums, each rounded to single after every term.
struct Sums {
    float x, y;
};

inline bool AreFinite(Sums sums) { return __builtin_isfinite(sums.x) && __builtin_isfinite(sums.y); }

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
        sums.x = ((chargeFactor_ * difference) / p * w + sums.x).ToFloat();
        sums.y = (numeratorY_ / p * w + sums.y).ToFloat();
    }
    // The sums' first value: the end samples, a's term stored first.
    Sums Start(float a, float b) const {
        const Integrands fa = At(a), fb = At(b);
        return {(fb.x + fa.x.ToFloat()).ToFloat(), (fb.y + fa.y.ToFloat()).ToFloat()};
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
    Sums sums = kernel.Start(wire.a, wire.b);
    WalkInteriorSamples(wire.n, [&](int i, int w) {
        kernel.Add(wire.Sample(i), w, sums);
        return true;
    });
    return Finish(sums, wire.h);
}

// Double arithmetic here must be exactly IEEE double, without wider
// intermediates: the double kernel is only used where FLT_EVAL_METHOD is 0.
// Both formats are IEEE, so a double beyond the single range narrows to an
// infinity (and the sample goes to the extended steps) rather than to
// anything undefined; no range test is spent on it in the inner loop.
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559);

// Finite inputs. Then every double value of the kernel is normal or zero:
// |x - s| lies in [2^-149, 2^129] or is 0, B in [2^-298, 2^259], the
// integrands in [2^-654, 2^460] or 0 (C / D^2 and C / y^2 at most
// 2^161 / 2^-298), the sums below 2^462.
inline bool DoubleKernelAccepts(const FieldQuery& q) {
    return __builtin_isfinite(q.wireLength) && __builtin_isfinite(q.chargeDensity) && __builtin_isfinite(q.x) &&
           __builtin_isfinite(q.y);
}

// The bound's exponent: 2^-46 w |f| + 2^-50 |t| (below).
inline constexpr int kBoundExponent = 46;

// Sample i in doubles: i * h has at most 19 + 24 bits, and adding a keeps the
// result within 45 bits (every sample is a multiple of the smaller of the
// units in the last place of h and a, and at most about |a| in size), so the
// double sum is exact, as the extended one is, and both round once to single.
inline float SampleInDouble(int i, double h, double a) { return static_cast<float>(i * h + a); }

// The double kernel over the lanes of L (lanes::Lanes<N>, or a processor's
// own form of it), each lane with a query of its own. kBoundBits sets the
// bound (2^-kBoundBits w |f| + 2^-(kBoundBits + 4) |t|); the tests loosen it
// to send many samples down the extended steps, and tighten it to see that a
// bound too tight is caught.
template <typename L>
class DoubleLanes {
public:
    static constexpr int N = L::kCount;
    using Doubles = typename L::Doubles;
    using Mask = typename L::Wide;

    // The lanes' running sums, floats held as doubles.
    struct LaneSums {
        Doubles x, y;
    };

    DoubleLanes() = default;
    // queries[0 .. N-1], each one DoubleKernelAccepts.
    [[gnu::always_inline]] explicit DoubleLanes(const FieldQuery* queries) {
        for (int k = 0; k < N; ++k) {
            queries_[k] = queries[k];
            x_[k] = queries[k].x;
            ySquared_[k] = static_cast<double>(queries[k].y) * queries[k].y;
            chargeFactor_[k] = kCoulombConstant * static_cast<double>(queries[k].chargeDensity);
            numeratorY_[k] = chargeFactor_[k] * static_cast<double>(queries[k].y);
        }
    }

    // Both integrands at s, each times the sample's weight w (1, 2 or 4).
    // The weight divides instead of 1, which saves both products by it and
    // changes no bit: a power of two scales the exact quotient, and so its
    // rounding, and the products after it, exactly (every value lies far
    // inside the double range).
    struct Integrands {
        Doubles x, y;
    };
    [[gnu::always_inline]] Integrands WeightedAt(Doubles s, Doubles w) const {
        const Doubles d = x_ - s;
        const Doubles base = ySquared_ + d * d;
        const Doubles weighted = w / (base * L::Sqrt(base));
        return {(chargeFactor_ * d) * weighted, numeratorY_ * weighted};
    }

    // The lanes whose terms of Ex, and of Ey, are all zero (or NaN: see the
    // top), as their numerator is: every step of them holds. Retired lanes
    // are among them.
    Mask ZeroX() const { return chargeFactor_ == 0.0; }
    Mask ZeroY() const { return numeratorY_ == 0.0; }

    // The bound within which the x87's 64-bit sum lies from t = w f + sum
    // (`weighted` = w f): 2^-kBoundBits w|f| + 2^-(kBoundBits + 4) |t|.
    template <int kBoundBits>
    static constexpr double kTermBound = 1.0 / static_cast<double>(std::uint64_t{1} << kBoundBits);
    template <int kBoundBits>
    [[gnu::always_inline]] static Doubles Bound(Doubles weighted, Doubles t) {
        return kTermBound<kBoundBits> * L::Abs(weighted) + (kTermBound<kBoundBits> / 16) * L::Abs(t);
    }

    // The lanes where `single`, t rounded to single precision (held as a
    // double), is the x87's float: every value within the bound of t rounds
    // to it as well. A float of [2^p, 2^(p+1)) has a unit in the last place
    // of 2^(p-23), and the floats around it lie a unit away, but for a power
    // of two, whose lower neighbour lies half a unit away; so every value
    // closer than 2^(p-24) rounds to it, and for a power of two 2^(p-25)
    // (taken as the power below it, p - 1). The sum's share of the bound is
    // below 2^-(kBoundBits + 4) 2^(p+2) and goes into that margin, leaving
    // t's distance and the integrand's share to test. Below 2^-126 a float's
    // unit is 2^-149, more than the margin; zero, infinities and NaNs are
    // never confirmed this way. A zero term needs no bound; callers add the
    // lanes where it is (`weighted == 0`, or ZeroX and ZeroY where the other
    // zero terms, at x - s = 0, are left to this test: t is then the old sum
    // itself, a float, confirmed unless it is zero).
    template <int kBoundBits>
    [[gnu::always_inline]] static Mask Confirmed(Doubles weighted, Doubles t, Doubles single) {
        constexpr double kJustBelowOne = 1 - 0x1p-24;  // takes a power of two to the one below
        constexpr double kMargin = 0x1p-24 - kTermBound<kBoundBits> / 4;
        const Doubles margin = L::PowerOfTwo(single * kJustBelowOne) * kMargin;
        return L::Abs(t - single) + kTermBound<kBoundBits> * L::Abs(weighted) < margin;
    }

    // One sample (s[k] with weight w[k]) added to every lane's sums, which
    // are finite: each sum's new value, t rounded to single, and the lanes
    // where the bound confirms both sums.
    struct Step {
        LaneSums next;
        Mask confirmed;
    };
    template <int kBoundBits = kBoundExponent>
    [[gnu::always_inline]] Step Take(Doubles s, Doubles w, const LaneSums& sums) const {
        const Integrands f = WeightedAt(s, w);
        const Doubles tx = f.x + sums.x, ty = f.y + sums.y;
        const LaneSums next{L::RoundToSingle(tx), L::RoundToSingle(ty)};
        return {next, (Confirmed<kBoundBits>(f.x, tx, next.x) | (f.x == 0.0)) &
                          (Confirmed<kBoundBits>(f.y, ty, next.y) | (f.y == 0.0))};
    }

    // The lanes a step left unconfirmed, by the extended steps; returns how
    // many lanes have `ended` there: their sums are no longer finite (they
    // stay so, and their fields fault). Out of line and compiled for the
    // baseline processor, as its callers may not be (hence the vectors by
    // reference): it runs for a few samples in a hundred million.
    [[gnu::noinline]] int Settle(const Doubles& s, const Doubles& w, const LaneSums& sums, Step& step,
                                 bool (&ended)[N]) {
        int newlyEnded = 0;
        for (int k = 0; k < N; ++k) {
            if (step.confirmed[k] || ended[k])
                continue;
            Sums lane{static_cast<float>(sums.x[k]), static_cast<float>(sums.y[k])};
            ExtendedKernel(queries_[k]).Add(static_cast<float>(s[k]), static_cast<int>(w[k]), lane);
            if (!AreFinite(lane)) {
                ended[k] = true;
                ++newlyEnded;
                Retire(k, step.next);
            } else {
                step.next.x[k] = lane.x;
                step.next.y[k] = lane.y;
            }
        }
        return newlyEnded;
    }

    // Lane k's field is known to fault: it keeps zero sums and terms, which
    // every later step confirms, so that it never holds up the other lanes.
    void Retire(int k, LaneSums& sums) {
        sums.x[k] = sums.y[k] = 0;
        x_[k] = chargeFactor_[k] = numeratorY_[k] = 0;
        ySquared_[k] = 1;
    }

    const FieldQuery& Query(int k) const { return queries_[k]; }

private:
    FieldQuery queries_[N];
    Doubles x_;
    Doubles ySquared_;     // y * y, exact: 48 bits at most
    Doubles chargeFactor_;  // 9e9 (25 bits) times a float: exact
    Doubles numeratorY_;
};

// The double kernel one sample at a time.
class DoubleKernel {
public:
    explicit DoubleKernel(const FieldQuery& q) : lanes_(&q) {}

    // Each sum's new value t before its rounding to single, and the bound
    // within which the x87's 64-bit value lies.
    struct Estimate {
        double tx, ex, ty, ey;
    };
    template <int kBoundBits = kBoundExponent>
    Estimate At(float s, double w, Sums sums) const {
        const One::Integrands f = lanes_.WeightedAt(Lanes::Splat(s), Lanes::Splat(w));
        const Lanes::Doubles tx = f.x + sums.x, ty = f.y + sums.y;
        return {tx[0], One::Bound<kBoundBits>(f.x, tx)[0], ty[0], One::Bound<kBoundBits>(f.y, ty)[0]};
    }

    // Adds the sample at s with weight w (2 or 4) to both sums; false once a
    // sum is no longer finite (it stays so, and the field faults). The lanes
    // take finite sums only.
    template <int kBoundBits = kBoundExponent>
    bool Add(float s, int w, Sums& sums) const {
        if (!AreFinite(sums)) [[unlikely]] {
            ExtendedKernel(lanes_.Query(0)).Add(s, w, sums);
            return false;
        }
        const One::Step step =
            lanes_.Take<kBoundBits>(Lanes::Splat(s), Lanes::Splat(w), {Lanes::Splat(sums.x), Lanes::Splat(sums.y)});
        if (step.confirmed[0]) [[likely]] {
            sums = {static_cast<float>(step.next.x[0]), static_cast<float>(step.next.y[0])};
            return true;
        }
        ExtendedKernel(lanes_.Query(0)).Add(s, w, sums);
        return AreFinite(sums);
    }

private:
    using Lanes = lanes::Lanes<1>;
    using One = DoubleLanes<Lanes>;
    One lanes_;
};

// FastField with every sample in DoubleKernel, for queries it accepts.
template <int kBoundBits = kBoundExponent>
std::optional<FieldValue> FieldInDouble(const FieldQuery& q) {
    if (!DoubleKernelAccepts(q))
        return FieldInExtended(q);
    const Wire wire(q.wireLength);
    const DoubleKernel kernel(q);
    Sums sums = ExtendedKernel(q).Start(wire.a, wire.b);
    // A sum once infinite or NaN stays so, and Finish declines.
    if (!AreFinite(sums))
        return std::nullopt;
    const double h = wire.h, a = wire.a;
    if (!WalkInteriorSamples(wire.n,
                             [&](int i, int w) { return kernel.Add<kBoundBits>(SampleInDouble(i, h, a), w, sums); }))
        return std::nullopt;
    return Finish(sums, wire.h);
}

// The interior samples (WalkInteriorSamples) in blocks of kBlock consecutive
// samples from i = 1, each starting at an odd i so that its weights run 4, 2,
// 4, ...: `prepare(first)` works out what block `first` needs that does not
// depend on the sums (the weighted integrands), one block ahead of
// `add(first, prepared)`, which adds the block to the sums. The processor
// thus works out the next block's integrands while the steps of this one
// wait on one another, instead of filling its queues with work that waits.
// The samples after the last whole block go one by one, `single(i, w)`. The
// walk ends early where `add` or `single` returns false, and then returns
// false. (The kernels' lambdas are forced inline, as this walk is: GCC
// compiles them for the vector kernel's instruction set only once they are
// inlined into it.)
template <int kBlock, typename Prepare, typename Add, typename Single>
[[gnu::always_inline]] inline bool WalkInteriorSamplesInBlocks(int n, Prepare&& prepare, Add&& add,
                                                               Single&& single) {
    static_assert(kBlock % 2 == 0, "blocks of whole pairs of weights");
    const int blocks = (n - 1) / kBlock;
    if (blocks > 0) {
        auto next = prepare(1);
        for (int b = 0; b < blocks; ++b) {
            const int first = 1 + b * kBlock;
            const auto prepared = next;
            if (b + 1 < blocks)
                next = prepare(first + kBlock);
            if (!add(first, prepared))
                return false;
        }
    }
    return WalkInteriorSamples(n, single, 1 + blocks * kBlock);
}

// The weights of a block of kBlock samples that starts at an odd sample.
template <int kBlock>
constexpr int BlockWeight(int k) {
    return SimpsonWeight(1 + k);
}

// A block of one point's consecutive samples, one to a lane, in which step k
// did not hold: the steps before it stand (`before` holds the sums each
// step adds to), step k takes the extended steps and the samples after it go
// one by one. False once the sums are no longer finite. Out of line and for
// the baseline processor, as DoubleLanes::Settle.
template <int kBoundBits, typename Lanes>
[[gnu::noinline]] bool RedoFromUnconfirmed(const FieldQuery& q, const typename Lanes::Mask& confirmed,
                                           const typename Lanes::Doubles& s,
                                           const typename Lanes::LaneSums& before, Sums& sums) {
    int k = 0;
    while (confirmed[k])
        ++k;
    sums = {static_cast<float>(before.x[k]), static_cast<float>(before.y[k])};
    ExtendedKernel(q).Add(static_cast<float>(s[k]), BlockWeight<Lanes::N>(k), sums);
    if (!AreFinite(sums))
        return false;
    const DoubleKernel one(q);
    for (++k; k < Lanes::N; ++k)
        if (!one.Add<kBoundBits>(static_cast<float>(s[k]), BlockWeight<Lanes::N>(k), sums))
            return false;
    return true;
}

// FastField of one point in DoubleLanes: the lanes take blocks of as many
// consecutive samples as L has lanes; the rest go one by one.
template <typename L, int kBoundBits = kBoundExponent>
[[gnu::always_inline]] inline std::optional<FieldValue> FieldInBlocks(const FieldQuery& q) {
    constexpr int N = L::kCount;
    using Lanes = DoubleLanes<L>;
    using Doubles = typename L::Doubles;
    if (!DoubleKernelAccepts(q))
        return FieldInExtended(q);
    const Wire wire(q.wireLength);
    FieldQuery same[N];
    for (FieldQuery& lane : same)
        lane = q;
    const Lanes lanes(same);
    Sums sums = ExtendedKernel(q).Start(wire.a, wire.b);
    if (!AreFinite(sums))
        return std::nullopt;
    const double h = wire.h, a = wire.a;
    Doubles offset, weight;
    for (int k = 0; k < N; ++k) {
        offset[k] = k;
        weight[k] = BlockWeight<N>(k);
    }
    struct Terms {
        Doubles s, x, y;  // the samples, their weighted integrands
    };
    const auto prepare = [&](int first) __attribute__((always_inline)) {
        const Doubles s = L::RoundToSingle((first + offset) * h + a);  // SampleInDouble, lane by lane
        const typename Lanes::Integrands f = lanes.WeightedAt(s, weight);
        return Terms{s, f.x, f.y};
    };
    const auto add = [&](int, const Terms& terms) __attribute__((always_inline)) {
        // The sums step by step, each t rounded to single: the one part that
        // cannot run in lanes. before[k] is the sum that sample k adds to.
        typename Lanes::LaneSums before;
        double x = sums.x, y = sums.y;
        #pragma GCC unroll 8
        for (int k = 0; k < N; ++k) {
            before.x[k] = x;
            before.y[k] = y;
            x = static_cast<float>(terms.x[k] + x);
            y = static_cast<float>(terms.y[k] + y);
        }
        // Then all steps confirmed side by side.
        const Doubles tx = terms.x + before.x, ty = terms.y + before.y;
        const typename Lanes::Mask confirmed =
            (Lanes::template Confirmed<kBoundBits>(terms.x, tx, L::RoundToSingle(tx)) | (terms.x == 0.0)) &
            (Lanes::template Confirmed<kBoundBits>(terms.y, ty, L::RoundToSingle(ty)) | (terms.y == 0.0));
        if (L::All(confirmed)) [[likely]] {
            sums = {static_cast<float>(x), static_cast<float>(y)};
            return true;
        }
        // The out-of-line calls get copies of the sums, which otherwise
        // could not stay in registers from one block to the next.
        Sums redone;
        const bool going = RedoFromUnconfirmed<kBoundBits, Lanes>(q, confirmed, terms.s, before, redone);
        sums = redone;
        return going;
    };
    const DoubleKernel one(q);
    const auto single = [&](int i, int w) __attribute__((always_inline)) {
        Sums added = sums;
        const bool going = one.Add<kBoundBits>(SampleInDouble(i, h, a), w, added);
        sums = added;
        return going;
    };
    if (!WalkInteriorSamplesInBlocks<N>(wire.n, prepare, add, single))
        return std::nullopt;
    return Finish(sums, wire.h);
}

// A block of samples in which some lanes of FieldsInLanes did not hold: each
// of those lanes again from the block's first sample (`sums`), one sample at
// a time (DoubleKernel, with the extended steps where it needs them). A lane
// whose sums stop being finite ends and is retired. Returns how many lanes
// ended. Out of line and for the baseline processor, as DoubleLanes::Settle.
template <int kBoundBits, int kBlock, typename Lanes>
[[gnu::noinline]] int RedoLanes(Lanes& lanes, const typename Lanes::Mask& confirmed, int first, double h, double a,
                                typename Lanes::LaneSums& sums, bool (&ended)[Lanes::N]) {
    int newlyEnded = 0;
    for (int k = 0; k < Lanes::N; ++k) {
        if (confirmed[k] || ended[k])
            continue;
        const DoubleKernel one(lanes.Query(k));
        Sums lane{static_cast<float>(sums.x[k]), static_cast<float>(sums.y[k])};
        bool going = true;
        for (int i = first; i < first + kBlock && going; ++i)
            going = one.Add<kBoundBits>(SampleInDouble(i, h, a), SimpsonWeight(i), lane);
        if (going) {
            sums.x[k] = lane.x;
            sums.y[k] = lane.y;
        } else {
            ended[k] = true;
            ++newlyEnded;
            lanes.Retire(k, sums);
        }
    }
    return newlyEnded;
}

// FastField of N points of one wire (the same length, any densities), one to
// a lane of L: queries[0 .. N-1] in, fields[0 .. N-1] out. Each lane keeps
// its own sums, in sample order; blocks of kBlock samples are added a step
// at a time for every lane at once and then confirmed.
template <typename L, int kBlock, int kBoundBits = kBoundExponent>
[[gnu::always_inline]] inline void FieldsInLanes(const FieldQuery* queries, std::optional<FieldValue>* fields) {
    constexpr int N = L::kCount;
    using Lanes = DoubleLanes<L>;
    using Doubles = typename L::Doubles;
    const Wire wire(queries[0].wireLength);
    Lanes lanes(queries);
    typename Lanes::LaneSums sums;
    bool ended[N];
    int live = N;
    for (int k = 0; k < N; ++k) {
        const Sums start = ExtendedKernel(queries[k]).Start(wire.a, wire.b);
        sums.x[k] = start.x;
        sums.y[k] = start.y;
        ended[k] = !AreFinite(start);
        if (ended[k]) {
            lanes.Retire(k, sums);
            --live;
        }
    }
    const double h = wire.h, a = wire.a;
    struct Terms {
        Doubles x[kBlock], y[kBlock];  // the weighted integrands of the block's samples
    };
    const auto prepare = [&](int first) __attribute__((always_inline)) {
        Terms terms;
        #pragma GCC unroll 8
        for (int b = 0; b < kBlock; ++b) {
            const typename Lanes::Integrands f =
                lanes.WeightedAt(L::Splat(SampleInDouble(first + b, h, a)), L::Splat(BlockWeight<kBlock>(b)));
            terms.x[b] = f.x;
            terms.y[b] = f.y;
        }
        return terms;
    };
    const auto add = [&](int first, const Terms& terms) __attribute__((always_inline)) {
        Doubles tx[kBlock], ty[kBlock], x[kBlock + 1], y[kBlock + 1];
        x[0] = sums.x;
        y[0] = sums.y;
        #pragma GCC unroll 8
        for (int b = 0; b < kBlock; ++b) {
            tx[b] = terms.x[b] + x[b];
            ty[b] = terms.y[b] + y[b];
            x[b + 1] = L::RoundToSingle(tx[b]);
            y[b + 1] = L::RoundToSingle(ty[b]);
        }
        typename Lanes::Mask confirmedX = ~typename Lanes::Mask{}, confirmedY = confirmedX;
        #pragma GCC unroll 8
        for (int b = 0; b < kBlock; ++b) {
            confirmedX &= Lanes::template Confirmed<kBoundBits>(terms.x[b], tx[b], x[b + 1]);
            confirmedY &= Lanes::template Confirmed<kBoundBits>(terms.y[b], ty[b], y[b + 1]);
        }
        const typename Lanes::Mask confirmed = (confirmedX | lanes.ZeroX()) & (confirmedY | lanes.ZeroY());
        if (L::All(confirmed)) [[likely]] {
            sums = {x[kBlock], y[kBlock]};
            return true;
        }
        // Copies, which the out-of-line call may point at, so that the loop
        // keeps its values in registers.
        const typename Lanes::Mask held = confirmed;
        typename Lanes::LaneSums redone = {x[0], y[0]};
        live -= RedoLanes<kBoundBits, kBlock>(lanes, held, first, h, a, redone, ended);
        // The confirmed lanes keep this block's sums.
        for (int k = 0; k < N; ++k)
            if (held[k]) {
                redone.x[k] = x[kBlock][k];
                redone.y[k] = y[kBlock][k];
            }
        sums = redone;
        return live > 0;
    };
    const auto single = [&](int i, int w) __attribute__((always_inline)) {
        const typename Lanes::Step step = lanes.template Take<kBoundBits>(L::Splat(SampleInDouble(i, h, a)),
                                                                          L::Splat(w), sums);
        typename Lanes::Step settled = step;
        if (!L::All(step.confirmed)) {
            const Doubles at = L::Splat(SampleInDouble(i, h, a)), weights = L::Splat(w);
            const typename Lanes::LaneSums held = sums;
            live -= lanes.Settle(at, weights, held, settled, ended);
        }
        sums = settled.next;
        return live > 0;
    };
    WalkInteriorSamplesInBlocks<kBlock>(wire.n, prepare, add, single);
    for (int k = 0; k < N; ++k)
        fields[k] = ended[k] ? std::nullopt
                             : Finish({static_cast<float>(sums.x[k]), static_cast<float>(sums.y[k])}, wire.h);
}

} // namespace field::fast_field_kernels
