#pragma once
// Work spread over every core, for computations whose results are then used
// strictly in order.

#include <cstddef>
#include <functional>

namespace platform {

// Runs task(i) for every i in [0, count) on all cores, the calling thread
// included, handing indices out in increasing order; or, where the work is
// not `worthSharing`, on the calling thread alone. A task returns false when
// its index fails; indices after the first failing one are then not needed
// and may be skipped. Returns the first failing index, or count. Tasks must
// only touch what belongs to their own index, and must not throw.
std::size_t ParallelInOrder(std::size_t count, const std::function<bool(std::size_t)>& task, bool worthSharing);

} // namespace platform
