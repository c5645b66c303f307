/*
 * Checks what a press on the plot reads out and what it leaves in FieldState. Tests set the wire,
 * call ProbeField with a pixel and a decimal separator, then compare the returned texts or the
 * stored point and field. Pixel (200, 200) is the wire's middle and a pixel is 0.05 m, with y
 * growing upwards: a press at (300, 100) reads 5.000, 5.000.
 */
#include <cmath>

#include "field/integration.h"
#include "field/probe.h"
#include "field_fixture.h"
#include "platform/errors.h"
#include "platform/extended.h"
#include "support/probe_rows.h"

using field::FieldState;

namespace {

// The readouts are compared as text, so their rounding, digits and separator count too.
struct ProbeCase {
    int X, Y;
    const char *x, *y, *ex, *ey, *e;
};

void ExpectReadouts(const ProbeCase& c, const field::ProbeReadouts& r) {
    SCOPED_TRACE(::testing::Message() << "press " << c.X << "," << c.Y);
    EXPECT_EQ(r.x, c.x);
    EXPECT_EQ(r.y, c.y);
    EXPECT_EQ(r.ex, c.ex);
    EXPECT_EQ(r.ey, c.ey);
    EXPECT_EQ(r.e, c.e);
}

TEST_F(FieldTest, DefaultWireReadouts) {
    for (const quelvane_test::ProbeRow& row : quelvane_test::kDefaultWireProbeRows) {
        SetWire(4);
        ExpectReadouts({row.X, row.Y, row.x, row.y, row.ex, row.ey, row.e}, field::ProbeField(row.X, row.Y, "."));
    }
}

// -0.0f == 0.0f holds, so only signbit can tell which zero was stored.
TEST_F(FieldTest, ProbeStoresThePointRowTwoHundredAsNegativeZero) {
    SetWire(4);
    field::ProbeField(200, 200, ".");
    EXPECT_EQ(FieldState.PointX, 0.0f);
    EXPECT_FALSE(std::signbit(FieldState.PointX));
    EXPECT_TRUE(std::signbit(FieldState.PointY));
}

TEST_F(FieldTest, PressOnASampleFailsKeepingTheFieldButNotThePoint) {
    // Column 164 is (164 - 200) * 0.05 = -1.8 m, sample 15 of the 4 m wire's 300 intervals.
    const std::pair<int, int> presses[] = {{160, 200}, {240, 200}, {164, 200}, {168, 200},
                                           {172, 200}, {180, 200}, {224, 200}};
    for (auto [X, Y] : presses) {
        SetWire(4);
        FieldState.FieldX = 1;
        FieldState.FieldY = 2;
        FieldState.FieldMagnitude = 3;
        EXPECT_THROW(field::ProbeField(X, Y, "."), platform::EInvalidOp) << X;
        // 0.05 in extended is 0xCCCCCCCCCCCCCCCD * 2^-67.
        const platform::Extended metresPerPixel = platform::Extended::FromBits(0x3FFA, 0xCCCCCCCCCCCCCCCD);
        // The point is already the new one when the field faults, and equals the extended product
        // rounded once to single.
        EXPECT_EQ(FieldState.PointX, (platform::Extended(X - 200) * metresPerPixel).ToFloat());
        EXPECT_EQ(FieldState.FieldX, 1.0f);
        EXPECT_EQ(FieldState.FieldY, 2.0f);
        EXPECT_EQ(FieldState.FieldMagnitude, 3.0f);
    }
    SetWire(4);
    EXPECT_NO_THROW(field::ProbeField(201, 200, "."));  // on the wire between samples
}

// Row 199 is 0.05 m above the wire, where the coarser count also leaves a visible Ex of -0.005.
TEST_F(FieldTest, IntervalCountChangesAbove100Metres) {
    SetWire(100);
    ExpectReadouts({200, 199, "0.000", "0.050", "-0.005", "162.362", "162.362"}, field::ProbeField(200, 199, "."));
    SetWire(100.5f);
    ExpectReadouts({200, 199, "0.000", "0.050", "0.000", "71.929", "71.929"}, field::ProbeField(200, 199, "."));
}

// No charge and no length both read zero, yet a press on a sample still faults.
TEST_F(FieldTest, EmptyWireReadsZeroExceptOnItsSamples) {
    SetWire(4, 0);
    ExpectReadouts({300, 100, "5.000", "5.000", "0.000", "0.000", "0.000"}, field::ProbeField(300, 100, "."));
    EXPECT_THROW(field::ProbeField(160, 200, "."), platform::EInvalidOp);
    SetWire(0);
    ExpectReadouts({201, 200, "0.050", "0.000", "0.000", "0.000", "0.000"}, field::ProbeField(201, 200, "."));
    EXPECT_THROW(field::ProbeField(200, 200, "."), platform::EInvalidOp);
}

// Ex here is a tiny negative residue, but reads as zero without a minus sign.
TEST_F(FieldTest, DecimalCommaReadouts) {
    SetWire(4);
    ExpectReadouts({200, 180, "0,000", "1,000", "0,000", "3,220", "3,220"}, field::ProbeField(200, 180, ","));
}

} // namespace
