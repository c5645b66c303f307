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

TEST_F(PlotTest, ParallelGridDrawsExactlyAsTheSequentialWalk) {
    int faults = 0;
    for (float length : kLengths)
        for (float density : kDensities) {
            const WalkOutcome parallel = Walk(plot::DrawFieldArrows, length, density);
            const WalkOutcome sequential = Walk(plot::DrawFieldArrowsSequential, length, density);
            SCOPED_TRACE(::testing::Message() << length << " m, " << density << " C/m");
            ASSERT_EQ(parallel.fault, sequential.fault);
            ASSERT_EQ(parallel.canvas.calls, sequential.canvas.calls);
            ASSERT_EQ(std::memcmp(&parallel.state, &sequential.state, sizeof parallel.state), 0);
            faults += !parallel.fault.empty();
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
