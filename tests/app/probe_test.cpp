// The probe command: a press in the drawing area turned into the readouts,
// for the wire of the last Plot.
#include <gtest/gtest.h>

#include <cmath>

#include "app/program.h"
#include "platform/extended.h"
#include "support/probe_rows.h"

namespace {

// A pressed pixel and the readouts it should give. The readouts are compared as text, so the
// number of decimals, the sign and the separator all count.
struct ProbeCase {
    int X, Y;
    const char *x, *y, *ex, *ey, *e;
};

class ProgramTest : public ::testing::Test {
protected:
    app::Program program{0xFFFFFFu, "."};

    // A failed ASSERT leaves only this helper; the calling test runs on.
    void Plot(const char* length, const char* density = "2") { ASSERT_FALSE(program.PlotField(length, density).error); }

    void ExpectReadouts(const ProbeCase& c) {
        SCOPED_TRACE(::testing::Message() << "press " << c.X << "," << c.Y);
        const app::ProbeResult result = program.Probe(c.X, c.Y);
        // Has to be an ASSERT, since the lines below dereference the readouts.
        ASSERT_TRUE(result.readouts);
        EXPECT_FALSE(result.error);
        EXPECT_EQ(result.readouts->x, c.x);
        EXPECT_EQ(result.readouts->y, c.y);
        EXPECT_EQ(result.readouts->ex, c.ex);
        EXPECT_EQ(result.readouts->ey, c.ey);
        EXPECT_EQ(result.readouts->e, c.e);
    }

    void ExpectInvalidOperation(int X, int Y) {
        const app::ProbeResult result = program.Probe(X, Y);
        EXPECT_FALSE(result.readouts) << X << "," << Y;
        EXPECT_EQ(result.error, "Invalid floating point operation.") << X << "," << Y;
    }
};

TEST_F(ProgramTest, DefaultWireReadouts) {
    Plot("4");
    for (const quelvane_test::ProbeRow& row : quelvane_test::kDefaultWireProbeRows)
        ExpectReadouts({row.X, row.Y, row.x, row.y, row.ex, row.ey, row.e});
}

TEST_F(ProgramTest, ProbeStoresThePointRowTwoHundredAsNegativeZero) {
    Plot("4");
    program.Probe(200, 200);
    EXPECT_EQ(program.Field().PointX, 0.0f);
    // Zero and negative zero compare equal, so only the sign bit tells them apart.
    EXPECT_FALSE(std::signbit(program.Field().PointX));
    EXPECT_TRUE(std::signbit(program.Field().PointY));
}

TEST_F(ProgramTest, PressOnASampleFailsKeepingTheFieldButNotThePoint) {
    // At 0.05 m a pixel the 4 m wire covers columns 160 to 240 of row 200; the first two presses
    // are its ends.
    const std::pair<int, int> presses[] = {{160, 200}, {240, 200}, {164, 200}, {168, 200},
                                           {172, 200}, {180, 200}, {224, 200}};
    Plot("4");
    // A good probe first, so that the field has values a failing press could be seen to overwrite.
    ASSERT_TRUE(program.Probe(300, 100).readouts);
    const app::FieldRecord before = program.Field();
    for (auto [X, Y] : presses) {
        ExpectInvalidOperation(X, Y);
        // 0.05 in extended is 0xCCCCCCCCCCCCCCCD * 2^-67.
        const platform::Extended metresPerPixel = platform::Extended::FromBits(0x3FFA, 0xCCCCCCCCCCCCCCCD);
        // The point is stored before the error: column 164 gives -36 * 0.05 = -1.8 m.
        EXPECT_EQ(program.Field().PointX, (platform::Extended(X - 200) * metresPerPixel).ToFloat());
        EXPECT_EQ(program.Field().FieldX, before.FieldX);
        EXPECT_EQ(program.Field().FieldY, before.FieldY);
        EXPECT_EQ(program.Field().FieldMagnitude, before.FieldMagnitude);
    }
    EXPECT_TRUE(program.Probe(201, 200).readouts);  // on the wire between samples
}

TEST_F(ProgramTest, IntervalCountChangesAbove100Metres) {
    Plot("100");
    ExpectReadouts({200, 199, "0.000", "0.050", "-0.005", "162.362", "162.362"});
    Plot("100.5");
    // Half a metre more of wire more than halves the reading at the same pixel. The new value is
    // close to that of an endless line, 2 * 8.99e9 * 2e-10 / 0.05, about 71.9.
    ExpectReadouts({200, 199, "0.000", "0.050", "0.000", "71.929", "71.929"});
}

TEST_F(ProgramTest, EmptyWireReadsZeroExceptOnItsSamples) {
    Plot("4", "0");
    ExpectReadouts({300, 100, "5.000", "5.000", "0.000", "0.000", "0.000"});
    ExpectInvalidOperation(160, 200);
    // Without length, all samples fall on x = 0, so column 200 fails while 201, 0.05 m away, reads
    // zero.
    Plot("0");
    ExpectReadouts({201, 200, "0.050", "0.000", "0.000", "0.000", "0.000"});
    ExpectInvalidOperation(200, 200);
}

TEST_F(ProgramTest, ProbeUsesTheWireOfTheLastPlotNotOfAFailedOne) {
    Plot("4");
    // A bad density text stores the new length before its error.
    EXPECT_EQ(program.PlotField("100", "abc").error, "'abc' is not a valid floating point value.");
    EXPECT_EQ(program.Field().WireLength, 100.0f);
    // The same readouts as a 100 m wire at density 2: the length comes from the failed Plot, the
    // density from the one before it.
    ExpectReadouts({200, 199, "0.000", "0.050", "-0.005", "162.362", "162.362"});
}

TEST_F(ProgramTest, DecimalCommaReadouts) {
    program.SetDecimalSeparator(",");
    Plot("4");
    // Row 180 is 20 pixels above the wire, 20 * 0.05 = 1 m.
    ExpectReadouts({200, 180, "0,000", "1,000", "0,000", "3,220", "3,220"});
}

} // namespace
