/*
 * Checks that platform::RunGuarded turns a platform error into one report and a false result,
 * while other exceptions travel on to the caller. The fixture swaps in a reporter that collects
 * messages, so each test runs a small command and then compares what was collected. The reporter
 * is shared state outside the fixture, which is why every swap is undone.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/error_guard.h"

namespace {

using namespace std::string_literals;

class GuiErrorGuard : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = platform::SetErrorReporter(
            [this](const std::string& text) { reports_.push_back(text); });
    }
    // The collecting lambda holds `this`, so it must be out of place before the fixture is
    // destroyed.
    void TearDown() override { platform::SetErrorReporter(previous_); }

    std::vector<std::string> reports_;

private:
    platform::ErrorReporter previous_;
};

struct ReportCase {
    // Becomes the test name's suffix, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::function<void()> raise;
    std::string report;
};

class GuiErrorReportText : public GuiErrorGuard, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(GuiErrorReportText, EndsTheCommandAndReportsTheMessageWithAPeriod) {
    int stepsRun = 0;
    const bool completed = platform::RunGuarded([&] {
        ++stepsRun;
        GetParam().raise();
        ++stepsRun;
    });
    EXPECT_FALSE(completed);
    // The throw skips the second increment: 1, not 2.
    EXPECT_EQ(stepsRun, 1);
    EXPECT_EQ(reports_, std::vector<std::string>{GetParam().report});
}

// The closing period is added even after one already there: "Done." is reported as "Done..". The s
// suffix keeps all three characters of "4\0x"; a plain C string would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Errors, GuiErrorReportText,
    ::testing::Values(
        ReportCase{"InvalidOp", [] { throw platform::EInvalidOp(); }, "Invalid floating point operation."},
        ReportCase{"ZeroDivide", [] { throw platform::EZeroDivide(); }, "Floating point division by zero."},
        ReportCase{"Overflow", [] { throw platform::EOverflow(); }, "Floating point overflow."},
        ReportCase{"MessageWithItsOwnPeriod", [] { throw platform::PlatformError("Done."); }, "Done.."},
        ReportCase{"TextWithANulQuotedWhole",
                   [] { throw platform::EConvertError("4\0x"s); }, "'4\0x' is not a valid floating point value."s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuiErrorGuard, ACommandWithoutErrorRunsToItsEndAndReportsNothing) {
    int stepsRun = 0;
    EXPECT_TRUE(platform::RunGuarded([&] { ++stepsRun; }));
    EXPECT_EQ(stepsRun, 1);
    EXPECT_TRUE(reports_.empty());
}

TEST_F(GuiErrorGuard, OtherExceptionsAreNotTheUsersErrorsAndPassThrough) {
    EXPECT_THROW(platform::RunGuarded([] { throw std::logic_error("bug"); }), std::logic_error);
    EXPECT_TRUE(reports_.empty());
}

TEST_F(GuiErrorGuard, ReplacingTheReporterHandsBackTheOneInPlace) {
    std::vector<std::string> other;
    // `ours` now holds the fixture's collector, so the overflow lands in `other` and, once it is
    // moved back, the zero divide in `reports_`.
    platform::ErrorReporter ours =
        platform::SetErrorReporter([&](const std::string& text) { other.push_back(text); });
    platform::RunGuarded([] { throw platform::EOverflow(); });
    platform::SetErrorReporter(std::move(ours));
    platform::RunGuarded([] { throw platform::EZeroDivide(); });

    EXPECT_EQ(other, std::vector<std::string>{"Floating point overflow."});
    EXPECT_EQ(reports_, std::vector<std::string>{"Floating point division by zero."});
}

} // namespace
