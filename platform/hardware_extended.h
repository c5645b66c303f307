#pragma once
// The x87 80-bit extended format on the hardware itself, where `long double`
// is that format: the same interface as SoftExtended, each operation a single
// x87 instruction.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define QUELVANE_HAVE_X87_EXTENDED 1

static_assert(std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384,
              "long double must be the x87 80-bit extended format");

namespace platform {

class HardwareExtended {
public:
    constexpr HardwareExtended() = default;  // +0
    constexpr HardwareExtended(int v) : v_(v) {}
    // Exact for every argument, since the 64-bit significand holds any 64-bit integer.
    constexpr HardwareExtended(long long v) : v_(static_cast<long double>(v)) {}
    constexpr HardwareExtended(float v) : v_(v) {}
    constexpr HardwareExtended(double v) : v_(v) {}

    // Only ten bytes carry the value, low significand byte first, so the padding up to sizeof(long
    // double) is zeroed. The significand includes its explicit leading bit: FromBits(0xC000,
    // 0xA000000000000000) has exponent 16384 - 16383 = 1 and significand 1.25, giving -2.5.
    static HardwareExtended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
        unsigned char bytes[sizeof(long double)] = {};
        std::memcpy(bytes, &significand, 8);
        std::memcpy(bytes + 8, &signExponent, 2);
        HardwareExtended r;
        std::memcpy(&r.v_, bytes, sizeof bytes);
        return r;
    }
    // The sign is bit 15 and the biased exponent the low 15 bits, stored right after the eight
    // significand bytes.
    std::uint16_t SignExponentBits() const {
        std::uint16_t se = 0;
        std::memcpy(&se, reinterpret_cast<const unsigned char*>(&v_) + 8, 2);
        return se;
    }
    std::uint64_t SignificandBits() const {
        std::uint64_t sig = 0;
        std::memcpy(&sig, &v_, 8);
        return sig;
    }

    // The hardware's own stores: one rounding to nearest even.
    float ToFloat() const { return static_cast<float>(v_); }
    double ToDouble() const { return static_cast<double>(v_); }
    // Truncation toward zero; the caller makes sure |value| < 2^63.
    std::int64_t TruncateToInt64() const { return static_cast<std::int64_t>(v_); }

    bool IsNaN() const { return std::isnan(v_); }
    bool IsInf() const { return std::isinf(v_); }
    bool IsFinite() const { return std::isfinite(v_); }
    // True for -0 as well, since the comparison ignores a zero's sign; SignBit tells the two
    // apart.
    constexpr bool IsZero() const { return v_ == 0; }
    bool SignBit() const { return std::signbit(v_); }

    // A hardware value, for benchmarks and tests that compare against it.
    static constexpr HardwareExtended FromNative(long double v) { return HardwareExtended(v, Raw{}); }

    // Flips the sign of a zero too, which 0 - a would not do for +0.
    friend constexpr HardwareExtended operator-(HardwareExtended a) { return FromNative(-a.v_); }
    friend constexpr HardwareExtended operator+(HardwareExtended a, HardwareExtended b) { return FromNative(a.v_ + b.v_); }
    friend constexpr HardwareExtended operator-(HardwareExtended a, HardwareExtended b) { return FromNative(a.v_ - b.v_); }
    friend constexpr HardwareExtended operator*(HardwareExtended a, HardwareExtended b) { return FromNative(a.v_ * b.v_); }
    friend constexpr HardwareExtended operator/(HardwareExtended a, HardwareExtended b) { return FromNative(a.v_ / b.v_); }
    friend HardwareExtended Sqrt(HardwareExtended a) { return FromNative(std::sqrt(a.v_)); }

    // With a NaN on either side all five comparisons are false, so !(a < b) does not imply a >= b.
    friend constexpr bool operator==(HardwareExtended a, HardwareExtended b) { return a.v_ == b.v_; }
    friend constexpr bool operator<(HardwareExtended a, HardwareExtended b) { return a.v_ < b.v_; }
    friend constexpr bool operator>(HardwareExtended a, HardwareExtended b) { return a.v_ > b.v_; }
    friend constexpr bool operator<=(HardwareExtended a, HardwareExtended b) { return a.v_ <= b.v_; }
    friend constexpr bool operator>=(HardwareExtended a, HardwareExtended b) { return a.v_ >= b.v_; }

    HardwareExtended& operator+=(HardwareExtended b) { return *this = *this + b; }
    HardwareExtended& operator-=(HardwareExtended b) { return *this = *this - b; }
    HardwareExtended& operator*=(HardwareExtended b) { return *this = *this * b; }
    HardwareExtended& operator/=(HardwareExtended b) { return *this = *this / b; }

private:
    // Tag that keeps the long double constructor apart from the public ones.
    struct Raw {};
    constexpr HardwareExtended(long double v, Raw) : v_(v) {}

    long double v_ = 0;
};

} // namespace platform

#endif
