// The parallel grid against the plain sequential walk: the same drawing
// calls, the same FieldState to the bit, the same fault.
#include <cstring>
#include <string>
#include <typeinfo>

#include "platform/errors.h"
#include "plot/plot.h"
#include "plot_fixture.h"

namespace {

struct WalkOutcome {
    platform::RecordingCanvas canvas;
    field::FieldStateRecord state;
    std::string fault;
};

WalkOutcome Walk(void (*draw)(platform::Canvas&), float length, float density) {
    field::FieldState = {length, density, 0, 0, 0, 0, 0};
    WalkOutcome outcome;
    try {
        draw(outcome.canvas);
    } catch (const platform::PlatformError& e) {
        outcome.fault = typeid(e).name();
    }
    outcome.state = field::FieldState;
    return outcome;
}

TEST_F(PlotTest, ParallelGridDrawsExactlyAsTheSequentialWalk) {
    const float lengths[] = {0, 0.1f, 3.9f, 4, 20, 25, 100.5f};
    const float densities[] = {0, 1e-45f, 2e-10f, 1e-8f, 1e20f, 1e27f, 3e38f};
    int faults = 0;
    for (float length : lengths)
        for (float density : densities) {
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

} // namespace
