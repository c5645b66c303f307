#pragma once
// Every command of the program runs inside Guarded. A platform error ends the
// command where it was raised and becomes the text of its report, which the
// front end shows; whatever the command stored or drew before the error
// stays, and the program carries on. Other exceptions are faults of the
// program, not of the user's input, and pass through.

#include <optional>
#include <string>
#include <utility>

#include "app/error_report.h"
#include "platform/errors.h"

namespace app {

inline ErrorReport ReportText(const platform::PlatformError& error) { return error.Message() + "."; }

// Runs `command`: nothing when it ran to its end, else the report of the
// platform error that ended it.
template <typename Command>
std::optional<ErrorReport> Guarded(Command&& command) {
    try {
        std::forward<Command>(command)();
        return std::nullopt;
    } catch (const platform::PlatformError& error) {
        return ReportText(error);
    }
}

} // namespace app
