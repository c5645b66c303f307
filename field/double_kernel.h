#pragma once
// The double kernel: each sample's step in IEEE double, its floats kept
// where the error bound confirms them (double_kernel_bound.h), the rest
// handed to the extended steps (extended_kernel.h). DoubleLanes takes it in
// the lanes of the processor's vector registers (field/lanes.h), DoubleKernel
// in one lane, FieldInDouble walks one point's samples through it one at a
// time. The walks over several lanes are field_in_blocks.h (one point's
// consecutive samples side by side) and fields_in_lanes.h (several points
// side by side).

#include <optional>

#include "field/double_kernel_bound.h"
#include "field/extended_kernel.h"
#include "field/fast_field.h"
#include "field/field_math.h"
#include "field/lanes.h"

namespace field::fast_field_kernels {

// Sample i in doubles, for i < 2^20 (the program's counts reach 500000, a
// count of its own at most 2^20): i * h has at most 20 + 24 bits, and adding
// a keeps the result within 46 bits (every sample is a multiple of the
// smaller of the units in the last place of h and a, and at most about |a|
// in size), so the double sum is exact, as the extended one is, and both
// round once to single.
inline float SampleInDouble(int i, double h, double a) { return static_cast<float>(i * h + a); }

// The double kernel over the lanes of L (lanes::Lanes<N>, or a processor's
// own form of it), each lane with a query of its own, confirming its floats
// under Bound. Lane k forms, from its own operands, the same IEEE operations
// in the same order as one lane does (DoubleKernel), each rounded as the
// scalar operation rounds it: its values are DoubleKernel's to the bit, and
// the bound holds lane by lane.
template <typename L, typename Bound = X87Bound>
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
    // The comments count how far each rounding (u = 2^-53) takes them from
    // w F, for the bound (kBoundExponent).
    struct Integrands {
        Doubles x, y;
    };
    [[gnu::always_inline]] Integrands WeightedAt(Doubles s, Doubles w) const {
        const Doubles d = x_ - s;                    // D: u
        const Doubles base = ySquared_ + d * d;      // its square and B: u each (y^2 is exact)
        // The root, the product and the quotient: u each. The weight divides
        // instead of 1, which saves both products by it and changes no bit:
        // a power of two scales the exact quotient, and so its rounding, and
        // the products after it, exactly (every value lies far inside the
        // double range).
        const Doubles weighted = w / (base * L::Sqrt(base));
        // C D and the last product: u each (C is exact), w f within 12.01u
        // of w F. Ey's numerator C y is rounded once, and D enters through B
        // alone.
        return {(chargeFactor_ * d) * weighted, numeratorY_ * weighted};
    }

    // The lanes whose numerator of Ex, and of Ey, is zero (zero density; Ey
    // on the wire's line), as a retired lane's is too: every term of them is
    // zero, so every step holds, but where the quotient is infinite (the
    // field point on a sample of the wire itself): 0 times it leaves the sum
    // NaN, and the field faults, as the x87's step does. (The other zero
    // terms, at x - s = 0, are left to Confirmed: t is then the old sum
    // itself, a float, confirmed unless it is zero.)
    Mask ZeroX() const { return chargeFactor_ == 0.0; }
    Mask ZeroY() const { return numeratorY_ == 0.0; }

    [[gnu::always_inline]] static Mask Confirmed(Doubles weighted, Doubles t, Doubles single) {
        return Bound::template Confirmed<L>(weighted, t, single);
    }

    // One sample (s[k] with weight w[k]) added to every lane's sums, which
    // are finite: each sum's new value, t rounded to single, and the lanes
    // where the bound confirms both sums.
    struct Step {
        LaneSums next;
        Mask confirmed;
    };
    [[gnu::always_inline]] Step Take(Doubles s, Doubles w, const LaneSums& sums) const {
        const Integrands f = WeightedAt(s, w);
        const Doubles tx = f.x + sums.x, ty = f.y + sums.y;  // u each
        // The floats the sums go on with, worked out without waiting for
        // the bound, which then confirms them.
        const LaneSums next{L::RoundToSingle(tx), L::RoundToSingle(ty)};
        // Where w f is zero, so is the x87's term (zero numerators in both),
        // and t is the exact sum, signed as the x87 signs it: it needs no
        // bound.
        return {next, (Confirmed(f.x, tx, next.x) | (f.x == 0.0)) & (Confirmed(f.y, ty, next.y) | (f.y == 0.0))};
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
    Doubles ySquared_;      // y * y, exact: 48 bits at most
    Doubles chargeFactor_;  // 9e9 (25 bits) times a float: exact
    Doubles numeratorY_;
};

// The double kernel one sample at a time.
template <typename Bound = X87Bound>
class DoubleKernel {
public:
    explicit DoubleKernel(const FieldQuery& q) : lanes_(&q) {}

    // Adds the sample at s with weight w (2 or 4) to both sums; false once a
    // sum is no longer finite (it stays so, and the field faults). The lanes
    // take finite sums only.
    bool Add(float s, int w, Sums& sums) const {
        if (!AreFinite(sums)) [[unlikely]] {
            ExtendedKernel(lanes_.Query(0)).Add(s, w, sums);
            return false;
        }
        const typename One::Step step =
            lanes_.Take(Lanes::Splat(s), Lanes::Splat(w), {Lanes::Splat(sums.x), Lanes::Splat(sums.y)});
        if (step.confirmed[0]) [[likely]] {
            sums = {static_cast<float>(step.next.x[0]), static_cast<float>(step.next.y[0])};
            return true;
        }
        ExtendedKernel(lanes_.Query(0)).Add(s, w, sums);
        return AreFinite(sums);
    }

private:
    using Lanes = lanes::Lanes<1>;
    using One = DoubleLanes<Lanes, Bound>;
    One lanes_;
};

// FastField with every sample in DoubleKernel, for queries it accepts.
template <typename Bound = X87Bound>
std::optional<FieldValue> FieldInDouble(const FieldQuery& q) {
    if (!DoubleKernelAccepts(q))
        return FieldInExtended(q);
    const Wire wire(q.wireLength);
    const DoubleKernel<Bound> kernel(q);
    Sums sums = ExtendedKernel(q).Start(wire.a, wire.b);
    // A sum once infinite or NaN stays so, and Finish declines.
    if (!AreFinite(sums))
        return std::nullopt;
    const double h = wire.h, a = wire.a;
    if (!WalkInteriorSamples(wire.n, [&](int i, int w) { return kernel.Add(SampleInDouble(i, h, a), w, sums); }))
        return std::nullopt;
    return Finish(sums, wire.h);
}

} // namespace field::fast_field_kernels
