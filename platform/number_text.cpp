#include "platform/number_text.h"

#include "platform/errors.h"

namespace platform {

long double StrToFloat(std::string_view text, std::string_view) { throw EConvertError(text); }

std::string FormatReadout(float, std::string_view) { return "0.000"; }

} // namespace platform
