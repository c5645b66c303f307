#pragma once

#include <string>

namespace app {

// The report of an error that ended a command: its message and a period,
// always, whatever the message ends with. The front end shows it in its
// error box.
using ErrorReport = std::string;

} // namespace app
