#pragma once
// The double kernel in the widest lanes the processor has
// (double_kernel.h). Natively every x86-64 processor has SSE2 and most
// have AVX2, which is taken where the processor reports it; in WebAssembly
// the lanes are SIMD128 instructions, which a module either has throughout or
// not at all, so the page's module is built twice, with them and without
// (web/CMakeLists.txt), and the page loads the one its browser runs.

#include <optional>
#include <span>

#include "field/fast_field.h"

namespace field::fast_field_kernels {

struct VectorKernel {
    const char* name;
    // How many points `fields` works out side by side.
    int lanes;
    // One point over `intervals`, its consecutive samples side by side.
    std::optional<FieldValue> (*field)(const FieldQuery& query, int intervals);
    // queries[0 .. lanes - 1], of one wire length, each accepted by
    // DoubleKernelAccepts: their fields into values[0 .. lanes - 1].
    void (*fields)(const FieldQuery* queries, std::optional<FieldValue>* values);
};

// The variants of this build that this processor runs, the fastest first.
std::span<const VectorKernel> VectorKernels();

} // namespace field::fast_field_kernels
