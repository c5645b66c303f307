#pragma once
// The full 128-bit product of two 64-bit integers, for the integer-only
// arithmetic of the software extended type and of our atan, sin and cos.

#include <cstdint>

namespace platform {

__extension__ typedef unsigned __int128 WideProduct;

// From four 32-bit products.
constexpr WideProduct Multiply64ByHalves(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32;
    const std::uint64_t bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
    const std::uint64_t low = aLow * bLow, cross1 = aLow * bHigh, cross2 = aHigh * bLow, high = aHigh * bHigh;
    const std::uint64_t middle = (low >> 32) + (cross1 & 0xFFFFFFFFu) + (cross2 & 0xFFFFFFFFu);
    const std::uint64_t productLow = (middle << 32) | (low & 0xFFFFFFFFu);
    const std::uint64_t productHigh = high + (cross1 >> 32) + (cross2 >> 32) + (middle >> 32);
    return (WideProduct{productHigh} << 64) | productLow;
}

// Where the processor has no 64 x 64 -> 128 multiply (32-bit targets,
// WebAssembly) the compiler would call a general 128 x 128 routine; the four
// 32-bit products are several times quicker there.
constexpr WideProduct Multiply64(std::uint64_t a, std::uint64_t b) {
#if defined(__x86_64__) || defined(__aarch64__)
    return WideProduct{a} * b;
#else
    return Multiply64ByHalves(a, b);
#endif
}

} // namespace platform
