#pragma once

#include <string>
#include <string_view>

namespace app {

// The report of an error that ended a command: its message and a period,
// always, whatever the message ends with. The front end shows it in its
// error box.
using ErrorReport = std::string;

// What a screen reader calls the error box, whose caption is the program
// file's name: a sentence before the report itself.
inline constexpr std::string_view kErrorBoxName = "The command stopped with an error";

} // namespace app
