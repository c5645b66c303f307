// Probe and arrow-grid timings, each beside the straightforward form: libm's
// powl for the 1.5 power, Ex and Ey integrated in two separate passes, one
// grid point after another on one core. Run through scripts/bench.sh, which
// prints the ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <thread>
#include <vector>

#include "field/checked_integration.h"
#include "field/fast_field.h"
#include "field/integration.h"
#include "support/recording_canvas.h"
#include "platform/parallel.h"
#include "plot/plot.h"

namespace {

#if defined(QUELVANE_HAVE_X87_EXTENDED) && !defined(QUELVANE_SOFT_EXTENDED)
platform::Extended PowlThreeHalves(double base) { return platform::Extended::FromNative(powl(base, 1.5L)); }
#else
// The software type has no general power function: the baseline keeps ours.
platform::Extended PowlThreeHalves(double base) { return field::PowThreeHalves(base); }
#endif

field::FieldState Wire(float length, float x = 0, float y = 1) { return {length, 2e-10f, x, y, 0, 0, 0}; }

void ProbeFast(benchmark::State& state) {
    const auto length = static_cast<float>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(field::FieldAt(field::QueryFrom(Wire(length))));
    }
    state.counters["ns_per_sample"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * (field::IntervalsFor(length) + 1),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void ProbeBaseline(benchmark::State& state) {
    const auto length = static_cast<float>(state.range(0));
    for (auto _ : state) {
        field::FieldState record = Wire(length);
        field::checked::ComputeField<PowlThreeHalves>(record);
        benchmark::DoNotOptimize(record);
    }
}

void GridFast(benchmark::State& state) {
    quelvane_test::NullCanvas canvas;
    for (auto _ : state) {
        plot::ArrowWalk walk(Wire(static_cast<float>(state.range(0))));
        plot::DrawFieldArrows(canvas, walk);
    }
}

void GridBaseline(benchmark::State& state) {
    quelvane_test::NullCanvas canvas;
    for (auto _ : state) {
        field::FieldState record = Wire(static_cast<float>(state.range(0)));
        plot::ArrowWalk walk(record);
        for (std::size_t i = 0; i < walk.Queries().size(); ++i) {
            const field::FieldQuery& q = walk.Queries()[i];
            record.PointX = q.x;
            record.PointY = q.y;
            field::checked::ComputeField<PowlThreeHalves>(record);
            const plot::ArrowRecord arrow =
                plot::ArrowForField(q, field::FieldValue{record.FieldX, record.FieldY, record.FieldMagnitude});
            walk.Arrive(i, {&arrow, 1}, false);
        }
        walk.DrawArrived(canvas);
    }
}

// The inner loop alone: both components of one sample, on one core.
void InnerLoop(benchmark::State& state) {
    const field::FieldQuery query{6000, 2e-10f, 0, 1};
    for (auto _ : state)
        benchmark::DoNotOptimize(field::FastField(query));
    state.counters["ns_per_sample"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 500001, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The work of a Plot's arrows below and above field::kSamplesWorthSharing:
// the first `points` grid points of a wire, their fields in batches as wide
// as the lanes, on the calling thread (0) or on every core (1), each run
// after a pause in which the other threads go to sleep, as a Plot after a
// click finds them. The crossing point on a quiet machine is where the rule
// puts the threshold.
void GridSharing(benchmark::State& state) {
    const auto length = static_cast<float>(state.range(0));
    const auto points = static_cast<std::size_t>(state.range(1));
    const bool shared = state.range(2) != 0;
    std::vector<field::FieldQuery> queries = plot::GridQueries(Wire(length));
    queries.resize(std::min(points, queries.size()));
    const std::size_t batch = field::FastFieldLanes();
    std::vector<std::optional<field::FieldValue>> fields(queries.size());
    for (auto _ : state) {
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        state.ResumeTiming();
        platform::ParallelInOrder(
            (queries.size() + batch - 1) / batch,
            [&](std::size_t b) {
                const std::size_t from = b * batch, count = std::min(batch, queries.size() - from);
                field::FastFields({queries.data() + from, count}, {fields.data() + from, count});
                return true;
            },
            shared);
        benchmark::DoNotOptimize(fields.data());
    }
    state.counters["samples"] = static_cast<double>(queries.size() * (field::IntervalsFor(length) + 1));
}

} // namespace

// A set count of runs: the pauses are not timed, so that a minimum time
// would wait through thousands of them.
BENCHMARK(GridSharing)
    ->ArgsProduct({{4}, {64, 128, 256, 436}, {0, 1}})
    ->ArgsProduct({{120}, {16, 32, 64, 128, 436}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(40);
BENCHMARK(InnerLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(ProbeFast)->Arg(4)->Arg(120)->Arg(2000)->Arg(6000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ProbeBaseline)->Arg(4)->Arg(120)->Arg(2000)->Arg(6000)->Unit(benchmark::kMicrosecond);
BENCHMARK(GridFast)->Arg(4)->Arg(120)->Arg(6000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(GridBaseline)->Arg(4)->Arg(120)->Unit(benchmark::kMillisecond)->UseRealTime();
// About three minutes a run: once is enough.
BENCHMARK(GridBaseline)->Arg(6000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

BENCHMARK_MAIN();
