// Nanoseconds per sample of the single-pass field evaluation on the longest
// wire (6000 m, 500001 samples), in whichever extended arithmetic this build
// computes in. Plain std::chrono, so that it builds wherever the numeric code
// does, WebAssembly included. Prints the arithmetic and the best of several
// rounds; run through scripts/bench.sh --extended, which tabulates the builds.
#include <chrono>
#include <cstdio>
#include <optional>

#include "field/fast_field.h"
#include "platform/extended.h"

namespace {

#if defined(QUELVANE_HAVE_X87_EXTENDED) && !defined(QUELVANE_SOFT_EXTENDED)
constexpr const char* kArithmetic = "hardware";
#else
constexpr const char* kArithmetic = "software";
#endif

constexpr double kSamples = 500001;
constexpr int kRounds = 5;
constexpr std::chrono::milliseconds kRoundTime{400};

} // namespace

int main() {
    using Clock = std::chrono::steady_clock;
    const field::FieldQuery query{6000.0f, 2e-10f, 0.0f, 1.0f};
    const std::optional<field::FieldValue> first = field::FastField(query);
    if (!first) {
        std::fprintf(stderr, "the evaluation faulted\n");
        return 1;
    }
    double best = 0;
    // Stored so that the evaluations are not optimised away.
    volatile float sink = 0;
    static_cast<void>(sink);
    for (int round = 0; round < kRounds; ++round) {
        long calls = 0;
        const Clock::time_point start = Clock::now();
        Clock::duration elapsed{};
        do {
            sink = field::FastField(query)->y;
            ++calls;
            elapsed = Clock::now() - start;
        } while (elapsed < kRoundTime);
        const double ns = std::chrono::duration<double, std::nano>(elapsed).count() / (calls * kSamples);
        if (round == 0 || ns < best)
            best = ns;
    }
    std::printf("%s %.2f\n", kArithmetic, best);
    return 0;
}
