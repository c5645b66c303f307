#pragma once
// Every command of the program runs inside Guarded. A platform error ends the
// command where it was raised and becomes its report, worded here from its
// kind, which the front end shows; whatever the command stored or drew
// before the error stays, and the program carries on. Other exceptions are
// faults of the program, not of the user's input, and pass through.

#include <optional>
#include <string>
#include <utility>

#include "app/error_report.h"
#include "app/say.h"
#include "platform/errors.h"

namespace app {

inline ErrorReport ReportText(const platform::PlatformError& error) {
    switch (error.Kind()) {
    case platform::ErrorKind::InvalidOperation: return Say("error.invalid-operation");
    case platform::ErrorKind::DivisionByZero: return Say("error.division-by-zero");
    case platform::ErrorKind::Overflow: return Say("error.overflow");
    case platform::ErrorKind::NotANumber: break;
    }
    return Say("error.not-a-number", "text"_is = error.Text());
}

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
