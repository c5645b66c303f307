// Atan, Sin and Cos per call, over the angles a drawing passes (within +-2)
// and, for the reduction modulo pi/2, over large arguments.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/extended_math.h"

namespace {

// 1024 evenly spread arguments in [-limit, limit], off any simple grid.
std::vector<double> Arguments(double limit) {
    std::vector<double> v;
    for (int i = 0; i < 1024; ++i)
        v.push_back(limit * ((i * 0.6180339887498949 - static_cast<int>(i * 0.6180339887498949)) * 2 - 1));
    return v;
}

template <platform::Extended (*F)(double)>
void PerCall(benchmark::State& state) {
    const std::vector<double> arguments = Arguments(static_cast<double>(state.range(0)));
    for (auto _ : state)
        for (double v : arguments)
            benchmark::DoNotOptimize(F(v));
    state.counters["ns_per_call"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(arguments.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(PerCall<platform::Atan>)->Name("Atan")->Arg(2)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PerCall<platform::Sin>)->Name("Sin")->Arg(2)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PerCall<platform::Cos>)->Name("Cos")->Arg(2)->Arg(1000000)->Unit(benchmark::kMicrosecond);
