#pragma once

#include <optional>
#include <string>

namespace ui {

// Why no window can be opened, or nothing when a display (or a Qt platform
// chosen by hand) is there. One plain line, for standard error.
std::optional<std::string> MissingDisplayMessage();

} // namespace ui
