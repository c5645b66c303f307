/*
 * Decides from three environment variables alone, without trying a connection, whether to report a
 * missing display; an empty value counts as unset.
 */
#include "ui/display.h"

#include <cstdlib>

#include "app/say.h"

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
    return app::Say("start.no-display");
}

} // namespace ui
