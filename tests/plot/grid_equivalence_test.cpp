// The parallel grid against the plain sequential walk: the same drawing
// calls, the same field record to the bit, the same fault. The walk integrates
// wherever the fast form declines, so the fast form is also held against the
// checked one at every grid point on its own.
#include <cstring>
#include <string>
#include <typeinfo>

#include "platform/errors.h"
#include "plot/plot.h"
#include "plot_fixture.h"
#include "support/fast_field_check.h"

namespace {

const float kLengths[] = {0, 0.1f, 3.9f, 4, 20, 25, 100.5f};
const float kDensities[] = {0, 1e-45f, 2e-10f, 1e-8f, 1e20f, 1e27f, 3e38f};

struct WalkOutcome {
    quelvane_test::RecordingCanvas canvas;
    field::FieldState state;
    std::string fault;
};

WalkOutcome Walk(void (*draw)(platform::Canvas&, field::FieldState&), float length, float density) {
    WalkOutcome outcome;
    outcome.state = {length, density, 0, 0, 0, 0, 0};
    try {
        draw(outcome.canvas, outcome.state);
    } catch (const platform::PlatformError& e) {
        outcome.fault = typeid(e).name();
    }
    return outcome;
}

// Arrows arriving out of order, the walk asked to draw after each arrival
// (odd points first, then even ones from the end): what lands on the canvas
// and in the record is one uninterrupted walk's.
void StagedWalk(platform::Canvas& canvas, field::FieldState& state) {
    plot::ArrowWalk walk(state);
    const std::vector<field::FieldQuery>& queries = walk.Queries();
    const auto arrive = [&](std::size_t i) {
        walk.Arrive(i, plot::ShapeGridArrow(queries[i], field::FastField(queries[i])));
        walk.DrawArrived(canvas, state);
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
            const WalkOutcome sequential = Walk(plot::DrawFieldArrowsSequential, length, density);
            SCOPED_TRACE(::testing::Message() << length << " m, " << density << " C/m");
            for (const auto draw : {plot::DrawFieldArrows, StagedWalk}) {
                const WalkOutcome outcome = Walk(draw, length, density);
                ASSERT_EQ(outcome.fault, sequential.fault);
                ASSERT_EQ(outcome.canvas.calls, sequential.canvas.calls);
                ASSERT_EQ(std::memcmp(&outcome.state, &sequential.state, sizeof outcome.state), 0);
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
