#pragma once
// Quad precision from libquadmath, the reference the accuracy tests measure
// against (native builds only).

#include <quadmath.h>

#include "platform/extended.h"

namespace quelvane_test {

__extension__ typedef __float128 Quad;

// An extended value exactly (64 significant bits fit in quad's 113),
// subnormals included.
inline Quad ToQuad(platform::Extended v) {
    const int field = v.SignExponentBits() & 0x7FFF;
    const int exponent = (field == 0 ? 1 : field) - 16383 - 63;
    const Quad magnitude = ldexpq(static_cast<Quad>(v.SignificandBits()), exponent);
    return v.SignBit() ? -magnitude : magnitude;
}

} // namespace quelvane_test
