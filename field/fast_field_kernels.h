#pragma once
// The ways FastField works through the samples of a wire, all giving the
// x87 unit's bits, one part to a file:
// - extended_kernel.h: ExtendedKernel, every step in platform::Extended as
//   the checked integration takes it; FieldInExtended walks a point's samples
//   through it.
// - double_kernel_bound.h: the error bound within which the double kernel's
//   sums confirm the x87's floats (ErrorBound::Confirmed, kBoundExponent),
//   and the queries the double kernel takes (DoubleKernelAccepts).
// - double_kernel.h: the double kernel, which leaves the extended steps to
//   the samples the bound does not confirm, in the lanes of the processor's
//   vector registers (DoubleLanes) or one sample at a time (DoubleKernel,
//   FieldInDouble).
// - field_in_blocks.h: one point's consecutive samples side by side in the
//   lanes (FieldInBlocks), as a probe takes them.
// - fields_in_lanes.h: several points of one wire side by side, one to a
//   lane (FieldsInLanes), as a Plot's grid takes them.
// - sample_blocks.h: the blocks of samples both of those walk.
// - vector_variants.h, vector_kernels.h: the walks compiled for each
//   processor's instruction sets, and the table of those it runs.

#include "field/double_kernel.h"
#include "field/double_kernel_bound.h"
#include "field/extended_kernel.h"
#include "field/field_in_blocks.h"
#include "field/fields_in_lanes.h"
