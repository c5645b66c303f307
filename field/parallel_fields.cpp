/*
 * Threads share two atomics: a counter that deals out query indices, and the lowest index declined
 * so far, beyond which points are skipped.
 */
#include "field/parallel_fields.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace field {

std::vector<std::optional<FieldValue>> FastFieldsInOrder(std::span<const FieldQuery> queries) {
    std::vector<std::optional<FieldValue>> results(queries.size());
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> firstDeclined{queries.size()};

    // Points are handed out one at a time: their costs are equal, but a
    // declined point makes everything after it unnecessary.
    auto work = [&] {
        for (std::size_t i = next++; i < queries.size(); i = next++) {
            if (i > firstDeclined.load(std::memory_order_relaxed))
                continue;
            results[i] = FastField(queries[i]);
            if (!results[i]) {
                std::size_t seen = firstDeclined.load();
                // A failed exchange reloads seen, so a thread holding 7 gives up once another has
                // stored 3.
                while (i < seen && !firstDeclined.compare_exchange_weak(seen, i)) {
                }
            }
        }
    };

    const unsigned helpers = std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), queries.size());
    {
        // The jthreads join at the closing brace, so results and firstDeclined are final below.
        std::vector<std::jthread> threads;
        for (unsigned t = 1; t < helpers; ++t)
            threads.emplace_back(work);
        work();
    }
    const std::size_t cut = firstDeclined.load();
    // Threads may have finished points past the cut before the decline was known; clearing them
    // keeps the result independent of timing.
    std::fill(results.begin() + static_cast<std::ptrdiff_t>(std::min(cut, results.size())), results.end(),
              std::nullopt);
    return results;
}

} // namespace field
