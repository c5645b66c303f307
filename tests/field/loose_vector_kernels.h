#pragma once
// The kernels with their bound loosened from 2^-46 to 2^-26, which leaves
// about a quarter of the samples to the extended steps: the tests run each
// kernel's hand-over to them thousands of times, where the program's bound
// hands over a few samples in a hundred million.

#include <span>

#include "field/double_kernel_bound.h"
#include "field/vector_kernels.h"

namespace quelvane_test {

using LooseBound = field::fast_field_kernels::ErrorBound<26>;

// The vector kernels this processor runs (VectorKernels) under LooseBound.
std::span<const field::fast_field_kernels::VectorKernel> LooseVectorKernels();

} // namespace quelvane_test
