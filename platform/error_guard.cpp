#include "platform/error_guard.h"

#include <cstdio>

namespace platform {

namespace {

// Every byte of the text, a NUL included.
void ReportToStandardError(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
}

ErrorReporter& InstalledReporter() {
    static ErrorReporter reporter = ReportToStandardError;
    return reporter;
}

} // namespace

ErrorReporter SetErrorReporter(ErrorReporter reporter) {
    return std::exchange(InstalledReporter(), std::move(reporter));
}

std::string ErrorReportText(const PlatformError& error) { return error.Message() + "."; }

void ReportError(const PlatformError& error) {
    // A copy, so that a reporter may replace itself while it reports.
    const ErrorReporter reporter = InstalledReporter();
    if (reporter)
        reporter(ErrorReportText(error));
}

} // namespace platform
