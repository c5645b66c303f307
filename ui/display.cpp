#include "ui/display.h"

#include <cstdlib>

namespace ui {

namespace {

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

} // namespace

std::optional<std::string> MissingDisplayMessage() {
    if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM"))
        return std::nullopt;
    return "quelvane: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
}

} // namespace ui
