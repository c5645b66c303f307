#pragma once
// The variants of the vector kernels (vector_kernels.h) that processors of
// this build's kind may run, each over the lanes of its instruction set and
// confirming its floats under Bound; included only where a table of them is
// made, as it compiles code for instruction sets beyond the baseline.

#include <cstddef>
#include <optional>
#include <span>

#include "field/field_in_blocks.h"
#include "field/fields_in_lanes.h"
#include "field/vector_kernels.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace field::fast_field_kernels::vector_variants {

// Each variant is flattened: the lanes' templates are inlined into it and
// compiled for its instruction set, while the rare extended steps stay out
// of line, compiled for the baseline.

// Samples a block of the grid's lanes adds before its steps are confirmed:
// 4 leaves the most registers free (measured against 2, 6, 8 and 16, natively
// and in WebAssembly).
inline constexpr int kGridBlock = 4;

#if defined(__x86_64__)
#pragma GCC push_options
#pragma GCC target("avx2")
// Four lanes in AVX2's registers. GCC's own forms of these operations take
// the lanes apart (in GCC 12); its intrinsics do not. Not forced inline: the
// lanes' templates reach them only inside the AVX2 functions below.
struct Avx2Lanes : lanes::Lanes<4> {
    static Doubles RoundToSingle(Doubles v) { return _mm256_cvtps_pd(_mm256_cvtpd_ps(v)); }
    static bool All(Wide mask) { return _mm256_movemask_pd(reinterpret_cast<__m256d>(mask)) == 0xF; }
};

template <typename Bound>
[[gnu::flatten, gnu::target("avx2")]] std::optional<FieldValue> FieldAvx2(const FieldQuery& query, int intervals) {
    return FieldInBlocks<Avx2Lanes, Bound>(query, intervals);
}
template <typename Bound>
[[gnu::flatten, gnu::target("avx2")]] void FieldsAvx2(const FieldQuery* queries, std::optional<FieldValue>* values) {
    FieldsInLanes<Avx2Lanes, kGridBlock, Bound>(queries, values);
}
#pragma GCC pop_options
#endif

// What every processor of this build's kind runs: SSE2 on x86-64, SIMD128 in
// a WebAssembly module built with it, the lanes one after another elsewhere.
#if defined(__x86_64__)
inline constexpr const char* kBaseline = "SSE2";
#elif defined(__wasm_simd128__)
inline constexpr const char* kBaseline = "SIMD128";
#else
inline constexpr const char* kBaseline = "scalar";
#endif
// Grid points two at a time: one register of SSE2 or SIMD128. (Four points
// in two registers each want more registers than there are, and run at a
// third of the speed.)
using BaselineLanes = lanes::Lanes<2>;
// A point's samples four at a time, in pairs of registers: a block's
// integrands are then worked out while the sums of the one before wait on
// one another (about twice the speed of two at a time).
using BaselinePointLanes = lanes::Lanes<4>;

template <typename Bound>
[[gnu::flatten]] std::optional<FieldValue> FieldBaseline(const FieldQuery& query, int intervals) {
    return FieldInBlocks<BaselinePointLanes, Bound>(query, intervals);
}
template <typename Bound>
[[gnu::flatten]] void FieldsBaseline(const FieldQuery* queries, std::optional<FieldValue>* values) {
    FieldsInLanes<BaselineLanes, kGridBlock, Bound>(queries, values);
}

struct Variants {
    VectorKernel kernels[2];
    std::size_t count = 0;

    void Add(const VectorKernel& kernel) { kernels[count++] = kernel; }
};

// The variants this processor runs, the fastest first, found once.
template <typename Bound>
std::span<const VectorKernel> RunnableVariants() {
    static const Variants variants = [] {
        Variants runnable;
#if defined(__x86_64__)
        if (__builtin_cpu_supports("avx2"))
            runnable.Add({"AVX2", Avx2Lanes::kCount, FieldAvx2<Bound>, FieldsAvx2<Bound>});
#endif
        runnable.Add({kBaseline, BaselineLanes::kCount, FieldBaseline<Bound>, FieldsBaseline<Bound>});
        return runnable;
    }();
    return {variants.kernels, variants.count};
}

} // namespace field::fast_field_kernels::vector_variants
