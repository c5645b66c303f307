#pragma once

#include <string>

namespace app {

// The report of an error that ended a command: whole sentences of the
// message table, worded from the error's kind (internal/guard.h). The front
// end shows it in its error box, which a screen reader calls by the message
// "error.box-name".
using ErrorReport = std::string;

} // namespace app
