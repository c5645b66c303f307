#pragma once
// A text of the core (UTF-8, without a terminating NUL) as a Qt string.

#include <string_view>

#include <QString>

namespace ui {

inline QString CoreText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace ui
