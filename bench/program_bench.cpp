// The desktop's commands as the window runs them, without painting: a Plot
// (blank, read, axes, wire, arrows on every core) and a probe (integrals,
// readout texts, the exact field beside them). The browser benchmark
// (bench/web_bench.mjs) prints these beside the page's times.
#include <benchmark/benchmark.h>

#include <iterator>
#include <string>

#include "app/explore_record.h"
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

// The lesson around a wire: its field lines and equipotentials (worked out
// after every Plot), and the charts' record at (0, 1) m (after every probe).
void LessonLines(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(app::LinesRecord(static_cast<float>(state.range(0)), 2e-10f, "."));
}

// The lines at lengths from far below a pixel to the longest a float holds.
struct LineLength {
    float metres;
    const char* label;
};
constexpr LineLength kLineLengths[] = {{1e-30f, "1e-30 m"}, {1e-3f, "1e-3 m"}, {4, "4 m"},        {100, "100 m"},
                                       {6000, "6000 m"},    {6e5f, "6e5 m"},    {1e9f, "1e9 m"}, {1e20f, "1e20 m"},
                                       {3e38f, "3e38 m"}};

void LessonLinesEveryLength(benchmark::State& state) {
    const LineLength& length = kLineLengths[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(app::LinesRecord(length.metres, 2e-10f, "."));
    state.SetLabel(length.label);
}

void LessonCharts(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(app::ExploreRecord(static_cast<float>(state.range(0)), 2e-10f, 0, 1, true, "."));
}

// Inputs nobody types but somebody will: every length of the table with
// every density (as typed in the boxes). Each should plot within twice the
// 6000 m Plot's time (the faulting ones end sooner, at their fault).
constexpr const char* kExtremeLengths[] = {"1e4", "1e5", "1e6", "1e10", "1e20", "3e38"};
constexpr const char* kExtremeDensities[] = {"1e-38", "1e-20", "2", "1e20", "1e30"};

void ProgramPlotExtreme(benchmark::State& state) {
    const char* length = kExtremeLengths[state.range(0)];
    const char* density = kExtremeDensities[state.range(1)];
    app::Program program(0xEFEFEF, ".");
    for (auto _ : state)
        benchmark::DoNotOptimize(program.PlotField(length, density));
    state.SetLabel(std::string(length) + " m, " + density);
}

} // namespace

BENCHMARK(ProgramPlotExtreme)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 5, 1), benchmark::CreateDenseRange(0, 4, 1)})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(LessonLines)->Arg(4)->Arg(6000)->Unit(benchmark::kMillisecond);
BENCHMARK(LessonLinesEveryLength)->DenseRange(0, std::size(kLineLengths) - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(LessonCharts)->Arg(4)->Arg(6000)->Unit(benchmark::kMillisecond);
BENCHMARK(ProgramPlot)->Arg(4)->Arg(120)->Arg(6000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ProgramProbe)->Arg(4)->Arg(6000)->Unit(benchmark::kMicrosecond);
