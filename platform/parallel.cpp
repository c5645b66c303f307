#include "platform/parallel.h"

#include <atomic>

namespace platform {

// OpenMP hands the indices out in increasing order, one at a time (the tasks
// cost about the same, and a failure makes every later index unnecessary),
// on a team of threads that GCC's runtime keeps between calls: a plot takes
// about a millisecond, too little to start threads for each one. Without
// OpenMP (WebAssembly has no threads unless the page is cross-origin
// isolated) the calling thread runs every task in order. Work too small to
// share stays on the calling thread too: waking the team costs more than it
// saves, and a team member that shares its core with another program's
// thread holds the whole team up at the end for a scheduler's time slice.
std::size_t ParallelInOrder(std::size_t count, const std::function<bool(std::size_t)>& task, bool worthSharing) {
    std::atomic<std::size_t> firstFailure{count};
#if defined(_OPENMP)
#pragma omp parallel for schedule(dynamic, 1) if (worthSharing)
#else
    static_cast<void>(worthSharing);
#endif
    for (std::size_t i = 0; i < count; ++i) {
        if (i > firstFailure.load(std::memory_order_relaxed))
            continue;
        if (!task(i)) {
            std::size_t seen = firstFailure.load();
            while (i < seen && !firstFailure.compare_exchange_weak(seen, i)) {
            }
        }
    }
    return firstFailure.load();
}

} // namespace platform
