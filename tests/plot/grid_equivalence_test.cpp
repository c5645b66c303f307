// The parallel and the staged grid against the plain sequential walk: the
// same drawing calls and the same fault. The walk integrates wherever the
// fast form declines, so the fast form is also held against the checked one
// at every grid point on its own.
#include <cmath>
#include <cstdlib>
#include <string>
#include <typeinfo>

#include "field/integration.h"
#include "platform/errors.h"
#include "platform/fpu.h"
#include "plot/plot.h"
#include "plot_fixture.h"
#include "support/fast_field_check.h"

namespace {

const float kLengths[] = {0, 0.1f, 3.9f, 4, 20, 25, 100.5f};
const float kDensities[] = {0, 1e-45f, 2e-10f, 1e-8f, 1e20f, 1e27f, 3e38f};

struct WalkOutcome {
    quelvane_test::RecordingCanvas canvas;
    std::string fault;
};

WalkOutcome Walk(void (*draw)(platform::Canvas&, const field::FieldState&), float length, float density) {
    WalkOutcome outcome;
    const field::FieldState wire{length, density, 0, 0, 0, 0, 0};
    try {
        draw(outcome.canvas, wire);
    } catch (const platform::PlatformError& e) {
        outcome.fault = typeid(e).name();
    }
    return outcome;
}

// The plain sequential walk, literally: two single-precision counters from -10 stepping
// by one while not above 10, the wire's own points on the x axis skipped,
// every other point integrated in turn with the checked integration.
void SequentialWalk(platform::Canvas& canvas, const field::FieldState& wire) {
    using platform::Extended;
    for (float y = -10; y <= 10; y = platform::StoreSingle(Extended(y) + 1))
        for (float x = -10; x <= 10; x = platform::StoreSingle(Extended(x) + 1)) {
            const auto wholeMetres = std::abs(static_cast<int>(std::trunc(x)));
            if (y == 0 && Extended(wire.WireLength) * 0.5 >= wholeMetres)
                continue;
            const field::FieldQuery query{wire.WireLength, wire.ChargeDensity, x, y};
            plot::EmitArrow(canvas, plot::ArrowForField(query, field::FieldChecked(query)));
        }
}

// Arrows arriving out of order, the walk asked to draw after each arrival
// (odd points first, then even ones from the end): what lands on the canvas
// is one uninterrupted walk's.
void StagedWalk(platform::Canvas& canvas, const field::FieldState& wire) {
    plot::ArrowWalk walk(wire);
    const std::vector<field::FieldQuery>& queries = walk.Queries();
    const auto arrive = [&](std::size_t i) {
        plot::ArrowRecord arrow;
        const std::size_t shaped = plot::ShapeArrows({&queries[i], 1}, {&arrow, 1});
        walk.Arrive(i, {&arrow, shaped}, shaped == 0);
        walk.DrawArrived(canvas);
    };
    for (std::size_t i = 1; i < queries.size(); i += 2)
        arrive(i);
    for (std::size_t i = queries.size() - queries.size() % 2; i-- > 0;)
        if (i % 2 == 0)
            arrive(i);
    EXPECT_TRUE(walk.Finished());
}

TEST_F(PlotTest, ParallelAndStagedGridsDrawExactlyAsTheSequentialWalk) {
    int faults = 0;
    for (float length : kLengths)
        for (float density : kDensities) {
            const WalkOutcome sequential = Walk(SequentialWalk, length, density);
            SCOPED_TRACE(::testing::Message() << length << " m, " << density << " C/m");
            for (const auto draw : {quelvane_test::DrawGrid, StagedWalk}) {
                const WalkOutcome outcome = Walk(draw, length, density);
                ASSERT_EQ(outcome.fault, sequential.fault);
                ASSERT_EQ(outcome.canvas.calls, sequential.canvas.calls);
            }
            faults += !sequential.fault.empty();
        }
    EXPECT_GT(faults, 0);
}

// The wires of 300 intervals: the 5000 of 100.5 m would take most of the
// time, and the field suite holds the fast form to the checked one there.
TEST_F(PlotTest, FastFieldAtEveryGridPointIsTheCheckedOneOrDeclinesWhereItFaults) {
    const float lengths[] = {0, 0.1f, 3.9f, 4, 20, 25};
    int faults = 0, points = 0;
    for (float length : lengths)
        for (float density : kDensities) {
            FieldState = {length, density, 0, 0, 0, 0, 0};
            for (const field::FieldQuery& query : plot::GridQueries(FieldState)) {
                ++points;
                ASSERT_TRUE(quelvane_test::FastFieldMatchesChecked(query, faults));
            }
        }
    EXPECT_GT(faults, 0);
    EXPECT_GT(points - faults, 10000);
}

} // namespace
