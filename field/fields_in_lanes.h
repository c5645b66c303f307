#pragma once
// Several points' fields in the double kernel's lanes, one point to a lane,
// each lane's sums in its own sample order.

#include <optional>

#include "field/double_kernel.h"
#include "field/sample_blocks.h"

namespace field::fast_field_kernels {

// A block of samples in which some lanes of FieldsInLanes did not hold: each
// of those lanes again from the block's first sample (`sums`), one sample at
// a time (DoubleKernel, with the extended steps where it needs them). A lane
// whose sums stop being finite ends and is retired. Returns how many lanes
// ended. Out of line and for the baseline processor, as DoubleLanes::Settle.
template <int kBlock, typename Lanes, typename Bound>
[[gnu::noinline]] int RedoLanes(Lanes& lanes, const typename Lanes::Mask& confirmed, int first, double h, double a,
                                typename Lanes::LaneSums& sums, bool (&ended)[Lanes::N]) {
    int newlyEnded = 0;
    for (int k = 0; k < Lanes::N; ++k) {
        if (confirmed[k] || ended[k])
            continue;
        const DoubleKernel<Bound> one(lanes.Query(k));
        Sums lane{static_cast<float>(sums.x[k]), static_cast<float>(sums.y[k])};
        bool going = true;
        for (int i = first; i < first + kBlock && going; ++i)
            going = one.Add(SampleInDouble(i, h, a), SimpsonWeight(i), lane);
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
template <typename L, int kBlock, typename Bound = X87Bound>
[[gnu::always_inline]] inline void FieldsInLanes(const FieldQuery* queries, std::optional<FieldValue>* fields) {
    constexpr int N = L::kCount;
    using Lanes = DoubleLanes<L, Bound>;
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
                lanes.WeightedAt(L::Splat(SampleInDouble(first + b, h, a)), L::Splat(BlockWeight(b)));
            terms.x[b] = f.x;
            terms.y[b] = f.y;
        }
        return terms;
    };
    const auto add = [&](int first, const Terms& terms) __attribute__((always_inline)) {
        // Each lane's sums step by step in sample order, as DoubleLanes::Take
        // forms them: no sum is re-associated.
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
            confirmedX &= Lanes::Confirmed(terms.x[b], tx[b], x[b + 1]);
            confirmedY &= Lanes::Confirmed(terms.y[b], ty[b], y[b + 1]);
        }
        // The zero terms that need no bound are those of a zero numerator
        // (DoubleLanes::ZeroX, ZeroY), found once instead of every step.
        const typename Lanes::Mask confirmed = (confirmedX | lanes.ZeroX()) & (confirmedY | lanes.ZeroY());
        if (L::All(confirmed)) [[likely]] {
            sums = {x[kBlock], y[kBlock]};
            return true;
        }
        // Copies, which the out-of-line call may point at, so that the loop
        // keeps its values in registers.
        const typename Lanes::Mask held = confirmed;
        typename Lanes::LaneSums redone = {x[0], y[0]};
        live -= RedoLanes<kBlock, Lanes, Bound>(lanes, held, first, h, a, redone, ended);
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
        const typename Lanes::Step step = lanes.Take(L::Splat(SampleInDouble(i, h, a)), L::Splat(w), sums);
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
