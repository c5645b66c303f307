#pragma once

#include <string>

namespace ui {

// The decimal separator of the environment's numeric locale (the first of
// LC_ALL, LC_NUMERIC and LANG that is set), as UTF-8; "." when the locale
// names none. Read afresh on every call, so a locale change is seen.
std::string SystemDecimalSeparator();

} // namespace ui
