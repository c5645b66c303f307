#include "platform/error_guard.h"

#include <cstdio>

namespace platform {

namespace {

void ReportToStandardError(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

ErrorReporter& InstalledReporter() {
    static ErrorReporter reporter = ReportToStandardError;
    return reporter;
}

} // namespace

ErrorReporter SetErrorReporter(ErrorReporter reporter) {
    return std::exchange(InstalledReporter(), std::move(reporter));
}

std::string ErrorReportText(const PlatformError& error) { return std::string(error.what()) + "."; }

void ReportError(const PlatformError& error) {
    // A copy, so that a reporter may replace itself while it reports.
    const ErrorReporter reporter = InstalledReporter();
    if (reporter)
        reporter(ErrorReportText(error));
}

} // namespace platform
