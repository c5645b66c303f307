#pragma once
// An 80-bit extended value by its encoding, of whichever extended type (the
// hardware's or the software one), and its text for failure messages.

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

namespace quelvane_test {

struct Bits80 {
    std::uint16_t se;  // sign and biased exponent
    std::uint64_t sig;
    bool operator==(const Bits80&) const = default;
};

template <class AnyExtended>
Bits80 BitsOf(AnyExtended x) {
    return {x.SignExponentBits(), x.SignificandBits()};
}

// "3FFF:8000000000000000"
inline std::string Hex(Bits80 b) {
    char text[40];
    std::snprintf(text, sizeof text, "%04X:%016" PRIX64, b.se, b.sig);
    return text;
}

template <class AnyExtended>
    requires requires(AnyExtended x) { x.SignificandBits(); }
std::string Hex(AnyExtended x) {
    return Hex(BitsOf(x));
}

} // namespace quelvane_test
