// The guard every command runs in, and the picture the commands leave.
#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "app/guard.h"
#include "app/program.h"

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
        ReportCase{"MessageWithItsOwnPeriod", [] { throw platform::PlatformError("Done."); }, "Done.."},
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
    const app::PlotResult bad = program.Plot("abc", "2");
    EXPECT_EQ(bad.error, "'abc' is not a valid floating point value.");
    EXPECT_EQ(bad.changed, app::Program::kShape1);
    const platform::RasterCanvas& picture = program.Picture();
    EXPECT_EQ(picture.PixelAt(170, 0), platform::kBlack);
    EXPECT_EQ(picture.PixelAt(569, 399), platform::kBlack);
    EXPECT_EQ(picture.PixelAt(370, 200), platform::kWhite);
    EXPECT_EQ(picture.PixelAt(169, 0), 0xC0C0C0u);  // outside the area: the window's colour

    const app::PlotResult good = program.Plot("4", "2");
    EXPECT_FALSE(good.error);
    EXPECT_EQ(picture.PixelAt(370, 200), platform::kBlue);  // the wire
}

} // namespace
