/*
 * Instantiates the vector kernels this processor can run with LooseBound, for the tests.
 */
#include "loose_vector_kernels.h"

#include "field/vector_variants.h"

namespace quelvane_test {

std::span<const field::fast_field_kernels::VectorKernel> LooseVectorKernels() {
    return field::fast_field_kernels::vector_variants::RunnableVariants<LooseBound>();
}

} // namespace quelvane_test
