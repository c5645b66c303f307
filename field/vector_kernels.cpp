/*
 * Picks the kernels this processor runs, under X87Bound; the span views a function-local static.
 */
#include "field/vector_kernels.h"

#include "field/vector_variants.h"

namespace field::fast_field_kernels {

std::span<const VectorKernel> VectorKernels() { return vector_variants::RunnableVariants<X87Bound>(); }

} // namespace field::fast_field_kernels
