#include <string>

// The Plot command's steps on a recording canvas: what it stores, draws and
// raises for the two input texts.
#include "app/program.h"
#include "platform/errors.h"
#include "platform/extended.h"
#include "platform/number_text.h"
#include "plot/plot_fixture.h"

namespace {

class PlotCommandTest : public PlotTest {
protected:
    void Plot(quelvane_test::RecordingCanvas& canvas, std::string_view length, std::string_view density,
              std::string_view separator = ".") {
        app::PlotField(canvas, FieldState, length, density, separator);
    }
};

TEST_F(PlotCommandTest, DefaultInputsSetTheWire) {
    quelvane_test::RecordingCanvas canvas;
    Plot(canvas, "4", "2");
    EXPECT_EQ(FieldState.WireLength, 4.0f);
    EXPECT_EQ(FieldState.ChargeDensity, 2e-10f);
    EXPECT_EQ(canvas.rectangles.size(), 1u);
    EXPECT_EQ(canvas.lines.size(), 10u + 3u * 176u);
}

TEST_F(PlotCommandTest, NegativeInputsCountAsTheirMagnitude) {
    quelvane_test::RecordingCanvas positive, negative;
    Plot(positive, "4", "2");
    Plot(negative, "-4", "-2");
    EXPECT_EQ(FieldState.WireLength, 4.0f);
    EXPECT_EQ(FieldState.ChargeDensity, 2e-10f);
    EXPECT_EQ(negative.calls, positive.calls);
}

TEST_F(PlotCommandTest, DecimalCommaSeparator) {
    quelvane_test::RecordingCanvas canvas;
    Plot(canvas, "2,5", "1", ",");
    EXPECT_EQ(FieldState.WireLength, 2.5f);
    EXPECT_THROW(Plot(canvas, "2.5", "1", ","), platform::EConvertError);
}

// The length goes extended -> double -> single. The decimal below lies
// 2.4609375e-17 above 1 + 2^-24 = 1.000000059604644775390625, the midpoint
// between the floats 1 and 1 + 2^-23. Read into extended (steps of 2^-63
// there) it is the midpoint plus 227 * 2^-63: straight to single it would
// round up, to 1 + 2^-23. But it is within half a double step (2^-53) of the
// midpoint, so the double is the midpoint itself, whose tie goes to the even
// float, 1.
TEST_F(PlotCommandTest, LengthRoundsToDoubleBeforeSingle) {
    const char* text = "1.0000000596046448";
    const platform::Extended read = platform::StrToFloat(text, ".");
    ASSERT_EQ(read.SignExponentBits(), 0x3FFF);
    ASSERT_EQ(read.SignificandBits(), 0x8000008000000000u + 227);
    ASSERT_EQ(read.ToFloat(), 1 + 0x1p-23f);  // rounded straight to single
    for (const std::string sign : {"", "-"}) {
        quelvane_test::RecordingCanvas canvas;
        Plot(canvas, sign + text, "2");
        EXPECT_EQ(FieldState.WireLength, 1.0f) << sign;
    }
}

// What a failing Plot leaves: the members written before the error, and no drawing.
struct FailureCase {
    const char* name;
    const char* length;
    const char* density;
    const char* message;
    float wireLength, chargeDensity;  // FieldState afterwards; the previous wire is 7 m at 3e-10
};

class PlotFailure : public PlotCommandTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PlotFailure, StopsBeforeDrawing) {
    const FailureCase& c = GetParam();
    FieldState.WireLength = 7.0f;
    FieldState.ChargeDensity = 3e-10f;
    quelvane_test::RecordingCanvas canvas;
    try {
        Plot(canvas, c.length, c.density);
        FAIL() << "no error";
    } catch (const platform::PlatformError& e) {
        EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_TRUE(canvas.calls.empty());
    EXPECT_EQ(FieldState.WireLength, c.wireLength);
    EXPECT_EQ(FieldState.ChargeDensity, c.chargeDensity);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, PlotFailure,
    ::testing::Values(
        FailureCase{"bad_length", "abc", "2", "'abc' is not a valid floating point value", 7, 3e-10f},
        FailureCase{"empty_length", "", "2", "'' is not a valid floating point value", 7, 3e-10f},
        FailureCase{"bad_density", "4", " 2 x", "' 2 x' is not a valid floating point value", 4, 3e-10f},
        // An overflowing length stops before the density text is read.
        FailureCase{"length_overflow", "1e39", "abc", "Floating point overflow", 7, 3e-10f},
        FailureCase{"length_beyond_double", "1e4000", "2", "Floating point overflow", 7, 3e-10f},
        // 1e49 x 1e-10 = 1e39 C/m is beyond the single range.
        FailureCase{"density_overflow", "4", "1e49", "Floating point overflow", 4, 3e-10f}),
    [](const auto& info) { return info.param.name; });

TEST_F(PlotCommandTest, LargestDensityThatFitsIsStoredThenTheFieldOverflows) {
    quelvane_test::RecordingCanvas canvas;
    EXPECT_THROW(Plot(canvas, "4", "1e48"), platform::EOverflow);
    EXPECT_EQ(FieldState.ChargeDensity, 1e38f);
    EXPECT_EQ(canvas.rectangles.size(), 1u);  // axes and wire stay drawn
}

// Mended: a wire without charge, or without length, is plotted without arrows
// instead of ending in "Invalid floating point operation".
TEST_F(PlotCommandTest, EmptyFieldPlotsAxesAndWireOnly) {
    const std::pair<const char*, const char*> inputs[] = {{"4", "0"}, {".", "2"}, {"0", "0"}};
    for (auto [length, density] : inputs) {
        quelvane_test::RecordingCanvas canvas;
        ASSERT_NO_THROW(Plot(canvas, length, density)) << length << " " << density;
        EXPECT_EQ(canvas.lines.size(), 10u);
        EXPECT_EQ(canvas.rectangles.size(), 1u);
    }
}

} // namespace
