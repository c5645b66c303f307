// Nanoseconds per sample per core of each kernel of the field evaluation, on
// the longest wire (6000 m, 500001 samples): every step in the extended type
// (the x87 unit, or the software type where that is this build's), the double
// kernel one sample at a time, and each vector kernel this processor runs,
// over one point (a probe) and over several points side by side (a Plot).
// Processor time (std::clock), so that other programs sharing the machine
// count as little as they can, and the standard library alone, so that it
// builds wherever the numeric code does, WebAssembly included. Prints one
// line per kernel, "<kernel> <ns>", the best of several rounds;
// scripts/bench.sh --kernels tabulates the builds.
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "field/fast_field.h"
#include "field/double_kernel.h"
#include "field/extended_kernel.h"
#include "field/vector_kernels.h"
#include "platform/extended.h"

namespace {

#if defined(QUELVANE_HAVE_X87_EXTENDED) && !defined(QUELVANE_SOFT_EXTENDED)
constexpr const char* kExtended = "x87";
#else
constexpr const char* kExtended = "software-extended";
#endif

constexpr double kSamples = 500001;
constexpr int kRounds = 5;
constexpr double kRoundSeconds = 0.3;

// Points one metre and more above the wire's middle, as a Plot's grid has them.
field::FieldQuery Point(int k) { return {6000.0f, 2e-10f, static_cast<float>(k % 3), 1.0f + static_cast<float>(k)}; }

// The best time per sample of `evaluate`, which works out `points` fields a call.
double NanosecondsPerSample(const std::function<float()>& evaluate, int points) {
    double best = 0;
    volatile float sink = 0;  // so that the evaluations are not optimised away
    for (int round = 0; round < kRounds; ++round) {
        long calls = 0;
        const std::clock_t start = std::clock();
        double elapsed = 0;
        do {
            sink = evaluate();
            ++calls;
            elapsed = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        } while (elapsed < kRoundSeconds);
        const double ns = elapsed * 1e9 / (static_cast<double>(calls) * points * kSamples);
        if (round == 0 || ns < best)
            best = ns;
    }
    static_cast<void>(sink);
    return best;
}

void Print(const std::string& kernel, double ns) { std::printf("%s %.2f\n", kernel.c_str(), ns); }

} // namespace

int main() {
    using namespace field::fast_field_kernels;
    const field::FieldQuery point = Point(0);
    if (!FieldInExtended(point)) {
        std::fprintf(stderr, "the evaluation faulted\n");
        return 1;
    }
    Print(kExtended, NanosecondsPerSample([&] { return FieldInExtended(point)->y; }, 1));
    Print("double", NanosecondsPerSample([&] { return FieldInDouble(point)->y; }, 1));
    for (const VectorKernel& kernel : VectorKernels()) {
        Print(std::string(kernel.name) + "-point", NanosecondsPerSample([&] { return kernel.field(point, field::IntervalsFor(point.wireLength))->y; }, 1));
        std::vector<field::FieldQuery> queries;
        for (int k = 0; k < kernel.lanes; ++k)
            queries.push_back(Point(k));
        std::vector<std::optional<field::FieldValue>> fields(queries.size());
        Print(std::string(kernel.name) + "-grid", NanosecondsPerSample(
                                                      [&] {
                                                          kernel.fields(queries.data(), fields.data());
                                                          return fields[0]->y;
                                                      },
                                                      kernel.lanes));
    }
    return 0;
}
