#pragma once
// Every command of the window runs inside RunGuarded. A platform error ends the
// command where it was raised, goes to the one error report, and the program
// carries on; whatever the command stored or drew before the error stays.
// The window toolkit cannot carry an exception through its event loop, so no
// error may leave a guarded command.

#include <functional>
#include <string>
#include <utility>

#include "platform/errors.h"

namespace platform {

// Shows one error report; `text` is the finished text of the report.
using ErrorReporter = std::function<void(const std::string& text)>;

// Installs the reporter that the guard hands errors to and returns the one it
// replaces. Until a reporter is installed, reports go to standard error.
ErrorReporter SetErrorReporter(ErrorReporter reporter);

// The message followed by a period, always: the report text of `error`.
std::string ErrorReportText(const PlatformError& error);

// Hands the report text of `error` to the installed reporter.
void ReportError(const PlatformError& error);

// Runs `command`. Returns true when it ran to its end, false when it ended
// with a platform error, which has then been reported. Other exceptions are
// faults of the program, not of the user's input, and pass through.
template <typename Command>
bool RunGuarded(Command&& command) {
    try {
        std::forward<Command>(command)();
        return true;
    } catch (const PlatformError& error) {
        ReportError(error);
        return false;
    }
}

} // namespace platform
