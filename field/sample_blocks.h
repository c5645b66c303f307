#pragma once
// The interior samples of the Simpson rule in blocks of consecutive samples,
// the order both walks over lanes take them in (field_in_blocks.h,
// fields_in_lanes.h).

#include "field/field_math.h"

namespace field::fast_field_kernels {

// The interior samples (WalkInteriorSamples) in blocks of kBlock consecutive
// samples from i = 1, each starting at an odd i so that its weights run 4, 2,
// 4, ... (BlockWeight): `prepare(first)` works out what block `first` needs
// that does not depend on the sums (the weighted integrands), one block
// ahead of `add(first, prepared)`, which adds the block to the sums. The
// processor thus works out the next block's integrands while the steps of
// this one wait on one another, instead of filling its queues with work that
// waits. The samples after the last whole block go one by one,
// `single(i, w)`. The walk ends early where `add` or `single` returns false,
// and then returns false. (The kernels' lambdas are forced inline, as this
// walk is: GCC compiles them for the vector kernel's instruction set only
// once they are inlined into it.)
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

// The weight of sample k of a block (k from 0), which starts at an odd
// sample whatever its length.
constexpr int BlockWeight(int k) { return SimpsonWeight(1 + k); }

} // namespace field::fast_field_kernels
