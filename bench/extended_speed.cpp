// Nanoseconds per sample of the single-pass field evaluation on the longest
// wire (6000 m, 500001 samples), in whichever extended arithmetic this build
// computes in. Plain std::chrono, so that it builds wherever the numeric code
// does, WebAssembly included. Prints the arithmetic and the best of several
// rounds; run through scripts/bench.sh --extended, which tabulates the builds.
// With the argument "steps" it times every sample taken step by step in the
// extended type (the x87 unit's own path), which the software type's builds
// otherwise leave to the double kernel; it then prints the arithmetic with
// "-steps" appended.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>

#include "field/fast_field.h"
#include "field/fast_field_kernels.h"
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

int main(int argc, char** argv) {
    using Clock = std::chrono::steady_clock;
    const bool steps = argc > 1 && std::strcmp(argv[1], "steps") == 0;
    std::optional<field::FieldValue> (*const evaluate)(const field::FieldQuery&) =
        steps ? field::fast_field_kernels::FieldInExtended : field::FastField;
    const field::FieldQuery query{6000.0f, 2e-10f, 0.0f, 1.0f};
    const std::optional<field::FieldValue> first = evaluate(query);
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
            sink = evaluate(query)->y;
            ++calls;
            elapsed = Clock::now() - start;
        } while (elapsed < kRoundTime);
        const double ns = std::chrono::duration<double, std::nano>(elapsed).count() / (calls * kSamples);
        if (round == 0 || ns < best)
            best = ns;
    }
    std::printf("%s%s %.2f\n", kArithmetic, steps ? "-steps" : "", best);
    return 0;
}
