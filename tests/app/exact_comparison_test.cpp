// A probe's readouts beside the exact field: the texts both front ends show
// as tooltips of the three field readouts.
#include <gtest/gtest.h>

#include <string>

#include "app/program.h"

namespace {

struct TooltipCase {
    const char* name;
    const char *length, *separator;
    int X, Y;
    const char *ex, *ey, *e;  // the tooltips
};

constexpr const char* kOnTheWire = "On the wire itself the exact field is undefined.";

const TooltipCase kCases[] = {
    // 5 cm above the middle: 300 intervals of 33 cm cannot resolve the
    // point, 5000 of 2 cm nearly can. Ex is -0.005 against an exact zero.
    {"HundredMetres", "100", ".", 200, 199, "Simpson, 300 intervals: 0.005 N/C below the exact 0.000",
     "Simpson, 300 intervals: 125.5 % above the exact 72.000",
     "Simpson, 300 intervals: 125.5 % above the exact 72.000"},
    {"HundredAndAHalfMetres", "100.5", ".", 200, 199, "Simpson, 5000 intervals: the exact value is 0.000",
     "Simpson, 5000 intervals: 0.099 % below the exact 72.000",
     "Simpson, 5000 intervals: 0.099 % below the exact 72.000"},
    {"DecimalComma", "100", ",", 200, 199, "Simpson, 300 intervals: 0,005 N/C below the exact 0,000",
     "Simpson, 300 intervals: 125,5 % above the exact 72,000",
     "Simpson, 300 intervals: 125,5 % above the exact 72,000"},
    // Where Simpson's rule does well, the single-precision sums still show.
    {"AwayFromTheWire", "4", ".", 300, 100, "Simpson, 300 intervals: 0.000046 % above the exact 0.099",
     "Simpson, 300 intervals: 0.000024 % below the exact 0.108",
     "Simpson, 300 intervals: 0.000011 % above the exact 0.147"},
    // On a wire far longer than the area every exact x component reads as
    // zero: beside it the difference in N/C, never a percentage of it.
    {"MillionMetres", "1e6", ".", 300, 100, "Simpson, 500000 intervals: 0.001 N/C below the exact 0.000",
     "Simpson, 500000 intervals: 0.00099 % below the exact 0.720",
     "Simpson, 500000 intervals: 0.00095 % below the exact 0.720"},
    // Between two samples of the default wire: the readouts are huge but finite.
    {"OnTheWireBetweenSamples", "4", ".", 201, 200, kOnTheWire, kOnTheWire, kOnTheWire},
};

class ExactTooltips : public ::testing::TestWithParam<TooltipCase> {};

TEST_P(ExactTooltips, SayHowFarEachReadoutIsFromTheExactField) {
    const TooltipCase& c = GetParam();
    app::Program program(0xFFFFFFu, c.separator);
    ASSERT_FALSE(program.PlotField(c.length, "2").error);
    const app::ProbeResult result = program.Probe(c.X, c.Y);
    ASSERT_TRUE(result.readouts);
    ASSERT_TRUE(result.exact);
    EXPECT_EQ(result.exact->ex.tooltip, c.ex);
    EXPECT_EQ(result.exact->ey.tooltip, c.ey);
    EXPECT_EQ(result.exact->e.tooltip, c.e);
}

INSTANTIATE_TEST_SUITE_P(Probes, ExactTooltips, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What a table of readings keeps besides the texts.
TEST(ExactComparison, KeepsTheValuesTheDistanceAndTheIntervals) {
    app::Program program(0xFFFFFFu, ".");
    ASSERT_FALSE(program.PlotField("100", "2").error);
    const app::ProbeResult above = program.Probe(200, 199);
    ASSERT_TRUE(above.exact);
    EXPECT_EQ(above.exact->intervals, 300);
    EXPECT_EQ(above.exact->distanceToWire, 0.05f);
    EXPECT_EQ(above.exact->ex.value, 0.0);
    EXPECT_NEAR(*above.exact->ey.value, 72.0, 1e-4);
    EXPECT_EQ(above.exact->e.value, above.exact->ey.value);
    EXPECT_EQ(above.exact->ey.text, "72.000");

    const app::ProbeResult onTheWire = program.Probe(201, 200);
    ASSERT_TRUE(onTheWire.exact);
    EXPECT_EQ(onTheWire.exact->distanceToWire, 0);
    for (const app::ExactReadout* readout : {&onTheWire.exact->ex, &onTheWire.exact->ey, &onTheWire.exact->e}) {
        EXPECT_FALSE(readout->value);
        EXPECT_EQ(readout->text, "");
    }
}

// Where E lies more than 1 % from the exact value the page says so beside
// the readouts, and why.
TEST(ExactComparison, SaysWhereEIsFarFromTheExactValue) {
    const struct {
        const char *length, *separator;
        int X, Y;
        std::string accuracy;
    } cases[] = {
        {"100", ".", 200, 199,
         "E is 125.5 % above the exact 72.000: too few intervals for this wire at this distance."},
        {"100", ",", 200, 199,
         "E is 125,5 % above the exact 72,000: too few intervals for this wire at this distance."},
        {"100", ".", 200, 189, "E is 1.1 % below the exact 6.545: too few intervals for this wire at this distance."},
        {"4", ".", 200, 199, ""},  // 5 cm from a wire of 1.3 cm intervals
        {"100.5", ".", 200, 199, ""},  // 0.099 %
        {"4", ".", 300, 100, ""},
        {"4", ".", 201, 200, ""},  // on the wire: no exact value to hold against
        {"1e6", ".", 300, 100, ""},
    };
    for (const auto& c : cases) {
        app::Program program(0xFFFFFFu, c.separator);
        ASSERT_FALSE(program.PlotField(c.length, "2").error);
        const app::ProbeResult result = program.Probe(c.X, c.Y);
        ASSERT_TRUE(result.exact) << c.length;
        EXPECT_EQ(result.exact->accuracy, c.accuracy) << c.length << " at " << c.X << ", " << c.Y;
    }
}

TEST(ExactComparison, NoneAfterAFailedProbe) {
    app::Program program(0xFFFFFFu, ".");
    ASSERT_FALSE(program.PlotField("4", "2").error);
    const app::ProbeResult failed = program.Probe(160, 200);
    ASSERT_TRUE(failed.error);
    EXPECT_FALSE(failed.exact);
}

} // namespace
