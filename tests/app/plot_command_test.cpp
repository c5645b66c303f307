// The Plot command as the program runs it: what it stores, draws and
// reports for the two input texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/canvas.h"
#include "platform/extended.h"
#include "platform/number_text.h"
#include "program_support.h"

namespace {

using quelvane_test::Pixels;
using quelvane_test::Shape1Pixels;

// What the drawing area shows after a Plot that stopped before drawing.
std::vector<std::uint32_t> BlankShape1() {
    app::Program blank(0xFFFFFFu, ".");
    blank.BlankShape1();
    return Shape1Pixels(blank);
}

class PlotCommandTest : public ::testing::Test {
protected:
    app::Program program{0xFFFFFFu, "."};

    app::FieldRecord Wire() const { return program.Field(); }
    bool WireDrawn() const { return program.Picture().PixelAt(370, 200) == platform::kBlue; }
};

TEST_F(PlotCommandTest, DefaultInputsSetTheWire) {
    EXPECT_FALSE(program.PlotField("4", "2").error);
    EXPECT_EQ(Wire().WireLength, 4.0f);
    EXPECT_EQ(Wire().ChargeDensity, 2e-10f);
    EXPECT_TRUE(WireDrawn());
    EXPECT_EQ(program.ArrowsDrawn(), 176u);
}

TEST_F(PlotCommandTest, NegativeInputsCountAsTheirMagnitude) {
    app::Program positive(0xFFFFFFu, ".");
    positive.PlotField("4", "2");
    EXPECT_FALSE(program.PlotField("-4", "-2").error);
    EXPECT_EQ(Wire().WireLength, 4.0f);
    EXPECT_EQ(Wire().ChargeDensity, 2e-10f);
    EXPECT_EQ(Pixels(program), Pixels(positive));
}

TEST_F(PlotCommandTest, DecimalCommaSeparator) {
    program.SetDecimalSeparator(",");
    EXPECT_FALSE(program.PlotField("2,5", "1").error);
    EXPECT_EQ(Wire().WireLength, 2.5f);
    EXPECT_EQ(program.PlotField("2.5", "1").error, "'2.5' is not a valid floating point value.");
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
        program.PlotField(sign + text, "2");
        EXPECT_EQ(Wire().WireLength, 1.0f) << sign;
    }
}

// What a failing Plot leaves: the members written before the error, and no drawing.
struct FailureCase {
    const char* name;
    const char* length;
    const char* density;
    const char* message;
    float wireLength, chargeDensity;  // afterwards; the previous wire is 7 m at 3e-10
};

class PlotFailure : public PlotCommandTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PlotFailure, StopsBeforeDrawing) {
    const FailureCase& c = GetParam();
    ASSERT_FALSE(program.PlotField("7", "3").error);
    EXPECT_EQ(program.PlotField(c.length, c.density).error, std::string(c.message) + ".");
    EXPECT_EQ(Shape1Pixels(program), BlankShape1());
    EXPECT_EQ(Wire().WireLength, c.wireLength);
    EXPECT_EQ(Wire().ChargeDensity, c.chargeDensity);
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
    EXPECT_EQ(program.PlotField("4", "1e48").error, "Floating point overflow.");
    EXPECT_EQ(Wire().ChargeDensity, 1e38f);
    EXPECT_TRUE(WireDrawn());  // axes and wire stay drawn
}

// Mended: a wire without charge, or without length, is plotted without arrows
// instead of ending in "Invalid floating point operation".
TEST_F(PlotCommandTest, EmptyFieldPlotsAxesAndWireOnly) {
    const std::pair<const char*, const char*> inputs[] = {{"4", "0"}, {".", "2"}, {"0", "0"}};
    for (auto [length, density] : inputs) {
        EXPECT_FALSE(program.PlotField(length, density).error) << length << " " << density;
        EXPECT_EQ(program.ArrowsDrawn(), 0u);
        EXPECT_EQ(program.Picture().PixelAt(370, 100), platform::kBlack);  // the vertical axis
    }
}

} // namespace
