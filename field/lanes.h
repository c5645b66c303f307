#pragma once
// Doubles in lanes: N independent double computations per instruction where
// the processor has vector registers (SSE2 and AVX2 natively, SIMD128 in
// WebAssembly), the same arithmetic one lane after another where it has
// none. Every operation here rounds each lane exactly as the scalar
// operation rounds it (IEEE double or single, to nearest even), so lane k
// computes the very value the scalar code computes from lane k's operands:
// lanes change how many values one instruction gives, never which.
//
// GCC and Clang vector types carry the arithmetic (+ - * / act lane by
// lane). What they leave to the target (square root, the narrowing to single
// and back) goes through WebAssembly's own instructions where Clang would
// otherwise take the lanes apart; natively GCC turns the lane-by-lane forms
// below into the packed instructions of whatever the calling function is
// compiled for.

#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace field::lanes {

// The vector types of N lanes. (One specialisation per width: GCC keeps no
// vector size that depends on a template parameter.)
template <int N>
struct VectorTypes;

#define QUELVANE_VECTOR_TYPES(N)                                              \
    template <>                                                              \
    struct VectorTypes<N> {                                                  \
        typedef double Doubles __attribute__((vector_size(8 * N)));          \
        typedef float Floats __attribute__((vector_size(4 * N)));            \
        typedef std::int64_t Wide __attribute__((vector_size(8 * N)));       \
    };
QUELVANE_VECTOR_TYPES(1)
QUELVANE_VECTOR_TYPES(2)
QUELVANE_VECTOR_TYPES(4)
QUELVANE_VECTOR_TYPES(8)
#undef QUELVANE_VECTOR_TYPES

template <int N>
struct Lanes {
    static constexpr int kCount = N;
    using Doubles = typename VectorTypes<N>::Doubles;
    using Floats = typename VectorTypes<N>::Floats;
    // The bits of double lanes, and the masks comparisons of them give: all
    // ones where a lane's comparison holds, zero elsewhere.
    using Wide = typename VectorTypes<N>::Wide;

    [[gnu::always_inline]] static Doubles Splat(double v) {
        Doubles r;
        for (int k = 0; k < N; ++k)
            r[k] = v;
        return r;
    }

    [[gnu::always_inline]] static Doubles Sqrt(Doubles v) {
#if defined(__wasm_simd128__)
        if constexpr (N >= 2)
            return EachPair(v, [](v128_t pair) { return wasm_f64x2_sqrt(pair); });
#endif
        Doubles r;
        for (int k = 0; k < N; ++k)
            r[k] = __builtin_sqrt(v[k]);
        return r;
    }

    [[gnu::always_inline]] static Doubles Abs(Doubles v) {
        constexpr std::int64_t kMagnitude = 0x7FFFFFFFFFFFFFFF;
        return __builtin_bit_cast(Doubles, __builtin_bit_cast(Wide, v) & kMagnitude);
    }

    // Each lane rounded to single precision (as a float conversion rounds
    // it), held as a double.
    [[gnu::always_inline]] static Doubles RoundToSingle(Doubles v) {
#if defined(__wasm_simd128__)
        if constexpr (N >= 2)
            return EachPair(v, RoundPairToSingle);
#endif
        return __builtin_convertvector(__builtin_convertvector(v, Floats), Doubles);
    }

    // Each lane's power of two: 2^e where the lane's magnitude lies in
    // [2^e, 2^(e+1)); 0 for 0, an infinity for infinities and NaNs.
    [[gnu::always_inline]] static Doubles PowerOfTwo(Doubles v) {
        constexpr std::int64_t kExponent = 0x7FF0000000000000;
        return __builtin_bit_cast(Doubles, __builtin_bit_cast(Wide, v) & kExponent);
    }

    [[gnu::always_inline]] static bool All(Wide mask) {
        std::uint64_t words[N];
        std::memcpy(words, &mask, sizeof words);
        std::uint64_t all = ~std::uint64_t{0};
        for (std::uint64_t word : words)
            all &= word;
        return all == ~std::uint64_t{0};
    }

private:
#if defined(__wasm_simd128__)
    [[gnu::always_inline]] static v128_t RoundPairToSingle(v128_t pair) {
        v128_t narrowed = wasm_f32x4_demote_f64x2_zero(pair);
        // Unseen by the optimiser, which would otherwise fold the two
        // conversions into one of two lanes taken one at a time.
        __asm__("" : "+r"(narrowed));
        return wasm_f64x2_promote_low_f32x4(narrowed);
    }

    // f applied to each pair of lanes, as one SIMD128 register.
    template <typename F>
    [[gnu::always_inline]] static Doubles EachPair(Doubles v, F f) {
        if constexpr (N == 2) {
            return __builtin_bit_cast(Doubles, f(__builtin_bit_cast(v128_t, v)));
        } else {
            using Half = Lanes<N / 2>;
            const auto halves = Split(v, std::make_index_sequence<N / 2>{});
            return Join(Half::EachPair(halves.first, f), Half::EachPair(halves.second, f),
                        std::make_index_sequence<N>{});
        }
    }

    template <std::size_t... I>
    [[gnu::always_inline]] static auto Split(Doubles v, std::index_sequence<I...>) {
        using Half = typename Lanes<N / 2>::Doubles;
        return std::pair<Half, Half>{__builtin_shufflevector(v, v, I...),
                                     __builtin_shufflevector(v, v, (I + N / 2)...)};
    }

    template <typename Half, std::size_t... I>
    [[gnu::always_inline]] static Doubles Join(Half low, Half high, std::index_sequence<I...>) {
        return __builtin_shufflevector(low, high, I...);
    }

    template <int>
    friend struct Lanes;
#endif
};

} // namespace field::lanes
