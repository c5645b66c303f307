// The desktop's commands as the window runs them, without painting: a Plot
// (blank, read, axes, wire, arrows on every core) and a probe (integrals,
// readout texts, the exact field beside them). The browser benchmark
// (bench/web_bench.mjs) prints these beside the page's times.
#include <benchmark/benchmark.h>

#include <string>

#include "app/program.h"

namespace {

void ProgramPlot(benchmark::State& state) {
    app::Program program(0xEFEFEF, ".");
    const std::string length = std::to_string(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(program.PlotField(length, "2"));
}

// A press one metre above the wire's middle, as in the browser benchmark.
void ProgramProbe(benchmark::State& state) {
    app::Program program(0xEFEFEF, ".");
    program.PlotField(std::to_string(state.range(0)), "2");
    for (auto _ : state)
        benchmark::DoNotOptimize(program.Probe(200, 180));
}

} // namespace

BENCHMARK(ProgramPlot)->Arg(4)->Arg(120)->Arg(6000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ProgramProbe)->Arg(4)->Arg(6000)->Unit(benchmark::kMicrosecond);
