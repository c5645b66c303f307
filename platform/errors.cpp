/*
 * Each function throws its matching error type and never returns normally.
 */
#include "platform/fpu.h"

namespace platform {

void RaiseInvalidOp() { throw EInvalidOp(); }
void RaiseZeroDivide() { throw EZeroDivide(); }
void RaiseOverflow() { throw EOverflow(); }

} // namespace platform
