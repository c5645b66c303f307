#pragma once
// One point's field in the double kernel's lanes, a block of consecutive
// samples at a time: the lanes work out the block's integrands side by side,
// the sums still take its steps one after another.

#include <optional>

#include "field/double_kernel.h"
#include "field/sample_blocks.h"

namespace field::fast_field_kernels {

// A block of one point's consecutive samples, one to a lane, in which step k
// did not hold: the steps before it stand (`before` holds the sums each
// step adds to), step k takes the extended steps and the samples after it go
// one by one. False once the sums are no longer finite. Out of line and for
// the baseline processor, as DoubleLanes::Settle.
template <typename Lanes, typename Bound>
[[gnu::noinline]] bool RedoFromUnconfirmed(const FieldQuery& q, const typename Lanes::Mask& confirmed,
                                           const typename Lanes::Doubles& s,
                                           const typename Lanes::LaneSums& before, Sums& sums) {
    int k = 0;
    while (confirmed[k])
        ++k;
    sums = {static_cast<float>(before.x[k]), static_cast<float>(before.y[k])};
    ExtendedKernel(q).Add(static_cast<float>(s[k]), BlockWeight(k), sums);
    if (!AreFinite(sums))
        return false;
    const DoubleKernel<Bound> one(q);
    for (++k; k < Lanes::N; ++k)
        if (!one.Add(static_cast<float>(s[k]), BlockWeight(k), sums))
            return false;
    return true;
}

// FastField of one point in DoubleLanes over `intervals`: the lanes take
// blocks of as many consecutive samples as L has lanes; the rest go one by
// one.
template <typename L, typename Bound = X87Bound>
[[gnu::always_inline]] inline std::optional<FieldValue> FieldInBlocks(const FieldQuery& q, int intervals) {
    constexpr int N = L::kCount;
    using Lanes = DoubleLanes<L, Bound>;
    using Doubles = typename L::Doubles;
    if (!DoubleKernelAccepts(q))
        return FieldInExtended(q, intervals);
    const Wire wire(q.wireLength, intervals);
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
        weight[k] = BlockWeight(k);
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
        // The sums step by step, each t rounded to single, in sample order:
        // the one part that cannot run in lanes, and no sum is re-associated,
        // so the bound has nothing more to cover. before[k] is the sum that
        // sample k adds to.
        typename Lanes::LaneSums before;
        double x = sums.x, y = sums.y;
        #pragma GCC unroll 8
        for (int k = 0; k < N; ++k) {
            before.x[k] = x;
            before.y[k] = y;
            x = static_cast<float>(terms.x[k] + x);
            y = static_cast<float>(terms.y[k] + y);
        }
        // Then all steps confirmed side by side (each t again, to the bit),
        // a zero term without a bound as in DoubleLanes::Take. A step counts
        // only when every step before it was confirmed.
        const Doubles tx = terms.x + before.x, ty = terms.y + before.y;
        const typename Lanes::Mask confirmed = (Lanes::Confirmed(terms.x, tx, L::RoundToSingle(tx)) | (terms.x == 0.0)) &
                                               (Lanes::Confirmed(terms.y, ty, L::RoundToSingle(ty)) | (terms.y == 0.0));
        if (L::All(confirmed)) [[likely]] {
            sums = {static_cast<float>(x), static_cast<float>(y)};
            return true;
        }
        // The out-of-line calls get copies of the sums, which otherwise
        // could not stay in registers from one block to the next.
        Sums redone;
        const bool going = RedoFromUnconfirmed<Lanes, Bound>(q, confirmed, terms.s, before, redone);
        sums = redone;
        return going;
    };
    const DoubleKernel<Bound> one(q);
    const auto single = [&](int i, int w) __attribute__((always_inline)) {
        Sums added = sums;
        const bool going = one.Add(SampleInDouble(i, h, a), w, added);
        sums = added;
        return going;
    };
    if (!WalkInteriorSamplesInBlocks<N>(wire.n, prepare, add, single))
        return std::nullopt;
    return Finish(sums, wire.h);
}

} // namespace field::fast_field_kernels
