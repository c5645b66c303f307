// The guard every command runs in, and the picture the commands leave.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/internal/guard.h"
#include "app/program.h"
#include "platform/canvas.h"
#include "platform/errors.h"
#include "program_support.h"

namespace {

using namespace std::string_literals;

struct ReportCase {
    const char* name;
    std::function<void()> raise;
    std::string report;
};

class ErrorReportText : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ErrorReportText, EndsTheCommandAndReportsTheMessageWithAPeriod) {
    int stepsRun = 0;
    const std::optional<app::ErrorReport> report = app::Guarded([&] {
        ++stepsRun;
        GetParam().raise();
        ++stepsRun;
    });
    EXPECT_EQ(stepsRun, 1);
    EXPECT_EQ(report, GetParam().report);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ErrorReportText,
    ::testing::Values(
        ReportCase{"InvalidOp", [] { throw platform::EInvalidOp(); }, "Invalid floating point operation."},
        ReportCase{"ZeroDivide", [] { throw platform::EZeroDivide(); }, "Floating point division by zero."},
        ReportCase{"Overflow", [] { throw platform::EOverflow(); }, "Floating point overflow."},
        ReportCase{"TextWithItsOwnPeriod", [] { throw platform::EConvertError("Done."); },
                   "'Done.' is not a valid floating point value."},
        ReportCase{"TextWithANulQuotedWhole",
                   [] { throw platform::EConvertError("4\0x"s); }, "'4\0x' is not a valid floating point value."s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ErrorGuard, ACommandWithoutErrorRunsToItsEndAndReportsNothing) {
    int stepsRun = 0;
    EXPECT_EQ(app::Guarded([&] { ++stepsRun; }), std::nullopt);
    EXPECT_EQ(stepsRun, 1);
}

TEST(ErrorGuard, OtherExceptionsAreNotTheUsersErrorsAndPassThrough) {
    EXPECT_THROW(app::Guarded([] { throw std::logic_error("bug"); }), std::logic_error);
}

// A Plot that fails leaves the drawing area blank up to its error, and says
// which part of the picture changed either way.
TEST(ProgramPlot, BlanksTheDrawingAreaFirstAndReportsWhatChanged) {
    app::Program program(0xC0C0C0, ".");
    const app::PlotResult bad = program.PlotField("abc", "2");
    EXPECT_EQ(bad.error, "'abc' is not a valid floating point value.");
    EXPECT_EQ(bad.changed, app::kShape1);
    const app::PictureView picture = program.Picture();
    EXPECT_EQ(picture.PixelAt(170, 0), platform::kBlack);
    EXPECT_EQ(picture.PixelAt(569, 399), platform::kBlack);
    EXPECT_EQ(picture.PixelAt(370, 200), platform::kWhite);
    EXPECT_EQ(picture.PixelAt(169, 0), 0xC0C0C0u);  // outside the area: the window's colour

    const app::PlotResult good = program.PlotField("4", "2");
    EXPECT_FALSE(good.error);
    EXPECT_EQ(picture.PixelAt(370, 200), platform::kBlue);  // the wire
}

// The wire a probe's reading names is the one in the record: a Plot that
// fails on its density text has stored the new length.
TEST(ProgramPlot, AProbesWireIsWhatTheRecordStored) {
    app::Program program(0xC0C0C0, ",");
    program.PlotField("4", "2,5");
    program.PlotField("6", "abc");
    const auto wire = [&] {
        const app::ProbeResult probe = program.Probe(300, 100);
        return probe.length + " m, " + probe.density;
    };
    EXPECT_EQ(wire(), "6 m, 2,5");
    program.PlotField("1e39", "3");  // too long for the record: nothing stored
    EXPECT_EQ(wire(), "6 m, 2,5");
    EXPECT_EQ(program.Field().WireLength, 6.0f);
}

// Arrows that arrive out of order are drawn in walk order, and the staged
// Plot's picture is the one-go Plot's.
TEST(ProgramPlot, StagedPlotDrawsWhatThePlotDraws) {
    app::Program whole(0xC0C0C0, "."), staged(0xC0C0C0, ".");
    whole.PlotField("4", "2");
    ASSERT_FALSE(staged.BeginPlot("4", "2"));
    for (std::size_t i = quelvane_test::GridPointCount(staged); i-- > 0;) {
        quelvane_test::ArriveArrowOf(staged, i);
        EXPECT_FALSE(staged.DrawArrivedArrows());
        EXPECT_EQ(staged.PlotRunning(), i > 0);
    }
    EXPECT_EQ(staged.ArrowsDrawn(), 176u);
    EXPECT_EQ(quelvane_test::Pixels(staged), quelvane_test::Pixels(whole));
}

// As the page's field workers work it out: only the points up to the wire's
// row handed out, in batches from the last, each bringing the arrows of its
// images above the line; a faulting wire ends where the whole Plot does.
TEST(ProgramPlot, StagedPlotOfHalfTheGridWithItsImagesDrawsWhatThePlotDraws) {
    for (const char* density : {"2", "1e36"}) {
        app::Program whole(0xC0C0C0, "."), staged(0xC0C0C0, ".");
        const app::PlotResult expected = whole.PlotField("4", density);
        ASSERT_FALSE(staged.BeginPlot("4", density));
        const std::size_t needed = staged.GridPointsNeeded();
        EXPECT_LT(needed, quelvane_test::GridPointCount(staged) / 2 + 21);
        constexpr std::size_t kBatch = 8;
        std::optional<app::ErrorReport> error;
        for (std::size_t end = needed; end > 0;) {
            const std::size_t first = end > kBatch ? end - kBatch : 0;
            quelvane_test::ArriveBatch(staged, first, end - first);
            error = staged.DrawArrivedArrows();
            end = first;
        }
        EXPECT_EQ(error, expected.error) << density;
        EXPECT_FALSE(staged.PlotRunning()) << density;
        EXPECT_EQ(staged.ArrowsDrawn(), whole.ArrowsDrawn()) << density;
        EXPECT_EQ(quelvane_test::Pixels(staged), quelvane_test::Pixels(whole)) << density;
    }
}

// E on the perpendicular bisector, in the finished picture's words, is what
// a probe finds there, whether the Plot worked the points out in one go or
// took them from batches arriving from the last.
TEST(ProgramPlot, BisectorFieldsAreWhatAProbeFindsThere) {
    struct OnTheBisector {
        float distance;  // m
        int X, Y;        // the pixel probed there
    };
    constexpr OnTheBisector kPoints[] = {{1.0f, 200, 180}, {5.0f, 200, 100}, {10.0f, 200, 0}};
    for (const char* length : {"4", "30", "1e5"}) {
        app::Program whole(0xC0C0C0, "."), staged(0xC0C0C0, ".");
        whole.PlotField(length, "2");
        ASSERT_FALSE(staged.BeginPlot(length, "2"));
        for (std::size_t end = staged.GridPointsNeeded(); end > 0;) {
            const std::size_t first = end > 8 ? end - 8 : 0;
            quelvane_test::ArriveBatch(staged, first, end - first);
            end = first;
        }
        ASSERT_FALSE(staged.DrawArrivedArrows());
        for (app::Program* program : {&whole, &staged}) {
            const std::vector<app::BisectorField> fields = program->LastPlot().bisector;
            ASSERT_EQ(fields.size(), std::size(kPoints)) << length;
            for (std::size_t i = 0; i < fields.size(); ++i) {
                ASSERT_FALSE(program->Probe(kPoints[i].X, kPoints[i].Y).error);
                EXPECT_EQ(fields[i].distance, kPoints[i].distance);
                EXPECT_EQ(fields[i].magnitude, program->Field().FieldMagnitude) << length << " at " << fields[i].distance;
            }
        }
    }
}

} // namespace
