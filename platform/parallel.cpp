#include "platform/parallel.h"

// WebAssembly without shared memory has no threads to spread work over: there
// every task runs on the calling thread.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define QUELVANE_SINGLE_THREAD 1
#endif

#if !defined(QUELVANE_SINGLE_THREAD)
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>
#endif

namespace platform {

#if defined(QUELVANE_SINGLE_THREAD)

std::size_t ParallelInOrder(std::size_t count, const std::function<bool(std::size_t)>& task) {
    for (std::size_t i = 0; i < count; ++i) {
        if (!task(i))
            return i;
    }
    return count;
}

#else

namespace {

// Tells the core that this thread is only waiting in a spin loop.
inline void SpinHint() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__) || (defined(__ARM_ARCH) && __ARM_ARCH >= 7)
    __asm__ __volatile__("yield");
#endif
}

// Helper threads that live as long as the program, one per extra core. A
// plot takes about a millisecond; starting threads for each one would cost a
// sizeable part of that, so they are started once and wait between jobs,
// first spinning for a moment (commands come in bursts), then asleep.
class WorkerPool {
public:
    static WorkerPool& Instance() {
        static WorkerPool pool;
        return pool;
    }

    // Runs `job` on every helper and on the calling thread; returns when all
    // of them are done with it. Jobs come from one thread, one at a time.
    void RunEverywhere(const std::function<void()>& job) {
        if (helpers_.empty()) {
            job();
            return;
        }
        {
            std::lock_guard lock(mutex_);
            job_ = &job;
            pending_.store(static_cast<int>(helpers_.size()));
            generation_.fetch_add(1);
        }
        wake_.notify_all();
        job();
        WaitUntil([this] { return pending_.load() == 0; }, done_);
        job_ = nullptr;
    }

    ~WorkerPool() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            generation_.fetch_add(1);
        }
        wake_.notify_all();
        for (std::thread& t : helpers_)
            t.join();
    }

    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

private:
    WorkerPool() {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 1; i < cores; ++i)
            helpers_.emplace_back([this] { HelperLoop(); });
    }

    // Starts from generation 0: the first job may be posted before a helper
    // has even begun to run.
    void HelperLoop() {
        unsigned seen = 0;
        while (true) {
            WaitUntil([&] { return generation_.load() != seen; }, wake_);
            std::unique_lock lock(mutex_);
            seen = generation_.load();
            if (stopping_)
                return;
            const std::function<void()>* job = job_;
            lock.unlock();
            (*job)();
            lock.lock();
            if (pending_.fetch_sub(1) == 1)
                done_.notify_all();
        }
    }

    // Spins for about a millisecond, then sleeps on `signal` until `ready`.
    template <typename Ready>
    void WaitUntil(Ready ready, std::condition_variable& signal) {
        for (int spin = 0; spin < 20000; ++spin) {
            if (ready())
                return;
            SpinHint();
        }
        std::unique_lock lock(mutex_);
        signal.wait(lock, ready);
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::atomic<unsigned> generation_{0};
    std::atomic<int> pending_{0};
    const std::function<void()>* job_ = nullptr;
    bool stopping_ = false;
    std::vector<std::thread> helpers_;
};

} // namespace

std::size_t ParallelInOrder(std::size_t count, const std::function<bool(std::size_t)>& task) {
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> firstFailure{count};
    // One index at a time: tasks cost about the same, and a failure makes
    // every later index unnecessary.
    const std::function<void()> work = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            if (i > firstFailure.load(std::memory_order_relaxed))
                continue;
            if (!task(i)) {
                std::size_t seen = firstFailure.load();
                while (i < seen && !firstFailure.compare_exchange_weak(seen, i)) {
                }
            }
        }
    };
    WorkerPool::Instance().RunEverywhere(work);
    return firstFailure.load();
}

#endif

} // namespace platform
