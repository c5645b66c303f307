#pragma once
// The x87 80-bit extended format in software, on 64- and 128-bit integers.
//
// A value is stored exactly as the hardware keeps it: a sign and 15-bit
// biased exponent, and a 64-bit significand whose integer bit is explicit.
// Every operation forms its exact result as a 128-bit significand (the low
// half holding the rounding bits, with anything lost below folded into the
// lowest bit) and hands it to RoundPack, the one place where results are
// rounded to nearest even at 64 bits, become subnormal or overflow.
//
// Results equal the x87 unit's bit for bit (precision control at 64 bits,
// round to nearest, every exception masked); the one liberty is which NaN
// comes out when NaNs go in, and any NaN is a fault to the program. Of the
// encodings the hardware rejects, which nothing here produces, a
// pseudo-infinity reads as NaN and an unnormal at its value.

#include <cstdint>

#include "platform/wide_multiply.h"

namespace platform {

// GCC and Clang have 128-bit integers on every target, WebAssembly included.
__extension__ typedef unsigned __int128 SoftExtendedU128;

class SoftExtended {
public:
    using u128 = SoftExtendedU128;

    static constexpr int kBias = 16383;
    static constexpr std::uint16_t kMaxExponent = 0x7FFF;  // infinities and NaNs
    static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

    constexpr SoftExtended() = default;  // +0
    constexpr SoftExtended(int v) : SoftExtended(static_cast<long long>(v)) {}
    constexpr SoftExtended(long long v);
    constexpr SoftExtended(float v);
    constexpr SoftExtended(double v);

    static constexpr SoftExtended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
        SoftExtended r;
        r.se_ = signExponent;
        r.sig_ = significand;
        return r;
    }
    constexpr std::uint16_t SignExponentBits() const { return se_; }
    constexpr std::uint64_t SignificandBits() const { return sig_; }

    // One rounding to nearest even, as a store to memory does; a finite
    // value beyond the target's range becomes an infinity.
    constexpr float ToFloat() const;
    constexpr double ToDouble() const;
    // Truncation toward zero; the caller makes sure |value| < 2^63.
    constexpr std::int64_t TruncateToInt64() const;

    constexpr bool IsNaN() const { return Exponent() == kMaxExponent && sig_ != kIntegerBit; }
    constexpr bool IsInf() const { return Exponent() == kMaxExponent && sig_ == kIntegerBit; }
    constexpr bool IsFinite() const { return Exponent() != kMaxExponent; }
    constexpr bool IsZero() const { return sig_ == 0 && Exponent() == 0; }
    constexpr bool SignBit() const { return (se_ & 0x8000u) != 0; }

    friend constexpr SoftExtended operator-(SoftExtended a) {
        a.se_ ^= 0x8000u;
        return a;
    }
    friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) { return AddSigned(a, b, false); }
    friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) { return AddSigned(a, b, true); }
    friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b);
    friend constexpr SoftExtended Sqrt(SoftExtended a);

    friend constexpr bool operator==(SoftExtended a, SoftExtended b) {
        if (a.IsNaN() || b.IsNaN())
            return false;
        return (a.IsZero() && b.IsZero()) || (a.se_ == b.se_ && a.sig_ == b.sig_);
    }
    friend constexpr bool operator<(SoftExtended a, SoftExtended b) {
        if (a.IsNaN() || b.IsNaN() || (a.IsZero() && b.IsZero()))
            return false;
        if (a.SignBit() != b.SignBit())
            return a.SignBit();
        const bool magnitudeLess = a.Exponent() != b.Exponent() ? a.Exponent() < b.Exponent() : a.sig_ < b.sig_;
        const bool magnitudeEqual = a.Exponent() == b.Exponent() && a.sig_ == b.sig_;
        return a.SignBit() ? !magnitudeLess && !magnitudeEqual : magnitudeLess;
    }
    friend constexpr bool operator>(SoftExtended a, SoftExtended b) { return b < a; }
    friend constexpr bool operator<=(SoftExtended a, SoftExtended b) { return a < b || a == b; }
    friend constexpr bool operator>=(SoftExtended a, SoftExtended b) { return b < a || a == b; }

    SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
    SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
    SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
    SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

    // The value (kept + rest / 2^64) * 2^(exp - kBias - 63), the top bit of
    // kept set, rounded once to nearest even at 64 bits: where every
    // operation ends, open to code that forms exact results of its own. Quick
    // while the result stays normal.
    static constexpr SoftExtended RoundPack(bool negative, std::int32_t exp, std::uint64_t kept, std::uint64_t rest);

private:
    // A finite non-zero operand with its significand normalised: value =
    // sig * 2^(exp - kBias - 63), the top bit of sig set. Subnormals get an
    // exponent below 1.
    struct Unpacked {
        bool negative;
        std::int32_t exp;
        std::uint64_t sig;
    };

    constexpr std::uint16_t Exponent() const { return se_ & 0x7FFFu; }
    constexpr Unpacked Unpack() const;
    // Both normal (finite, non-zero, not subnormal): the case operations meet
    // almost always, with nothing to unpack. They take it on 64-bit halves.
    static constexpr bool BothNormal(SoftExtended a, SoftExtended b) {
        return ((a.sig_ & b.sig_) >> 63) != 0 && static_cast<std::uint16_t>(a.Exponent() - 1) < kMaxExponent - 1 &&
               static_cast<std::uint16_t>(b.Exponent() - 1) < kMaxExponent - 1;
    }

    static constexpr SoftExtended Pack(bool negative, std::uint16_t exponent, std::uint64_t sig) {
        return FromBits(static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | exponent), sig);
    }
    static constexpr SoftExtended Zero(bool negative) { return Pack(negative, 0, 0); }
    // The value of an IEEE binary format's encoding (float, double), exactly.
    static constexpr SoftExtended FromBinary(std::uint64_t bits, int fractionBits, int exponentBits);
    static constexpr SoftExtended Infinity(bool negative) { return Pack(negative, kMaxExponent, kIntegerBit); }
    // The x87 "indefinite": what an invalid operation gives.
    static constexpr SoftExtended DefaultNaN() { return Pack(true, kMaxExponent, 0xC000000000000000u); }
    // The NaN operand of a and b, made quiet.
    static constexpr SoftExtended PropagateNaN(SoftExtended a, SoftExtended b) {
        SoftExtended n = a.IsNaN() ? a : b;
        if (n.Exponent() == kMaxExponent && (n.sig_ & kIntegerBit) == 0)
            return DefaultNaN();  // unnormal or pseudo-infinity
        n.sig_ |= std::uint64_t{1} << 62;
        return n;
    }

    // value = sig * 2^(exp - kBias - 127) with bit 127 of sig set: the upper
    // half is the significand, the lower half the rounding bits.
    static constexpr SoftExtended RoundPack(bool negative, std::int32_t exp, u128 sig);
    // |x| + |y| and |x| - |y| for |x| >= |y|, both non-zero and finite.
    static constexpr SoftExtended AddMagnitudes(bool negative, Unpacked x, Unpacked y);
    static constexpr SoftExtended SubtractMagnitudes(bool negative, Unpacked x, Unpacked y);
    // a * b and a / b for normalised operands.
    static constexpr SoftExtended MultiplyNormalised(bool negative, Unpacked x, Unpacked y);
    static constexpr SoftExtended DivideNormalised(bool negative, Unpacked x, Unpacked y);

    static constexpr SoftExtended AddSigned(SoftExtended a, SoftExtended b, bool subtract);

    std::uint64_t sig_ = 0;
    std::uint16_t se_ = 0;
};

// ---------------------------------------------------------------------------
// 128-bit helpers
// ---------------------------------------------------------------------------

namespace soft_extended_detail {

using u128 = SoftExtendedU128;

using platform::Multiply64;

// v >> n with every bit shifted out folded into the lowest bit.
constexpr u128 ShiftRightJam(u128 v, std::int64_t n) {
    if (n <= 0)
        return v;
    if (n >= 128)
        return v != 0 ? 1 : 0;
    const u128 lost = v & ((u128{1} << n) - 1);
    return (v >> n) | (lost != 0 ? 1 : 0);
}

// The 64-bit quotient and remainder of (hi:lo) / d, for hi < d.
struct Division {
    std::uint64_t quotient, remainder;
};
inline constexpr Division Divide128By64(std::uint64_t hi, std::uint64_t lo, std::uint64_t d) {
#if defined(__x86_64__)
    if (!__builtin_is_constant_evaluated()) {
        std::uint64_t q = 0, r = 0;
        __asm__("divq %[d]" : "=a"(q), "=d"(r) : [d] "r"(d), "a"(lo), "d"(hi));
        return {q, r};
    }
#endif
    const u128 n = (u128{hi} << 64) | lo;
    return {static_cast<std::uint64_t>(n / d), static_cast<std::uint64_t>(n % d)};
}

} // namespace soft_extended_detail

// ---------------------------------------------------------------------------
// Rounding
// ---------------------------------------------------------------------------

constexpr SoftExtended SoftExtended::RoundPack(bool negative, std::int32_t exp, u128 sig) {
    using namespace soft_extended_detail;
    if (exp <= 0) {
        // Below the normal range the significand keeps fewer bits: move it
        // down to the smallest exponent first, then round once.
        sig = ShiftRightJam(sig, std::int64_t{1} - exp);
        exp = 0;
    }
    auto kept = static_cast<std::uint64_t>(sig >> 64);
    const auto rest = static_cast<std::uint64_t>(sig);
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    if (rest > kHalf || (rest == kHalf && (kept & 1u) != 0)) {
        ++kept;
        if (kept == 0) {  // carried out of the top: 1.000... one binade up
            kept = kIntegerBit;
            ++exp;
        } else if (exp == 0 && kept == kIntegerBit) {
            exp = 1;  // a subnormal rounded up to the smallest normal
        }
    }
    if (exp == 0 && (kept & kIntegerBit) != 0)
        exp = 1;  // the top bit survived the shift: normal after all
    if (exp >= kMaxExponent)
        return Infinity(negative);
    return Pack(negative, static_cast<std::uint16_t>(exp), kept);
}

constexpr SoftExtended SoftExtended::RoundPack(bool negative, std::int32_t exp, std::uint64_t kept,
                                               std::uint64_t rest) {
    if (exp < 1 || exp >= kMaxExponent) [[unlikely]]
        return RoundPack(negative, exp, (u128{kept} << 64) | rest);
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    if (rest > kHalf || (rest == kHalf && (kept & 1u) != 0)) {
        ++kept;
        if (kept == 0) {
            kept = kIntegerBit;
            if (++exp == kMaxExponent)
                return Infinity(negative);
        }
    }
    return Pack(negative, static_cast<std::uint16_t>(exp), kept);
}

constexpr SoftExtended::Unpacked SoftExtended::Unpack() const {
    Unpacked u{SignBit(), Exponent(), sig_};
    if ((u.sig & kIntegerBit) != 0) [[likely]]
        return u;
    // Subnormal: at the exponent of the smallest normal, then normalised.
    if (u.exp == 0)
        u.exp = 1;
    const int shift = __builtin_clzll(u.sig);
    u.sig <<= shift;
    u.exp -= shift;
    return u;
}

// ---------------------------------------------------------------------------
// Conversions
// ---------------------------------------------------------------------------

constexpr SoftExtended::SoftExtended(long long v) {
    if (v == 0)
        return;
    const bool negative = v < 0;
    const std::uint64_t magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    const int shift = __builtin_clzll(magnitude);
    *this = Pack(negative, static_cast<std::uint16_t>(kBias + 63 - shift), magnitude << shift);
}


constexpr SoftExtended::SoftExtended(double v) : SoftExtended(FromBinary(__builtin_bit_cast(std::uint64_t, v), 52, 11)) {}

constexpr SoftExtended::SoftExtended(float v) : SoftExtended(FromBinary(__builtin_bit_cast(std::uint32_t, v), 23, 8)) {}

constexpr SoftExtended SoftExtended::FromBinary(std::uint64_t bits, int fractionBits, int exponentBits) {
    const int bias = (1 << (exponentBits - 1)) - 1;
    const int maxExponent = (1 << exponentBits) - 1;
    const bool negative = ((bits >> (fractionBits + exponentBits)) & 1u) != 0;
    const auto exponent = static_cast<int>((bits >> fractionBits) & static_cast<std::uint64_t>(maxExponent));
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << fractionBits) - 1);
    const int up = 63 - fractionBits;  // from the fraction's place to the significand's
    if (exponent == maxExponent) {
        return fraction == 0 ? Infinity(negative)
                             : Pack(negative, kMaxExponent, kIntegerBit | (std::uint64_t{1} << 62) | (fraction << up));
    }
    if (exponent == 0) {
        if (fraction == 0)
            return Zero(negative);
        // fraction * 2^(1 - bias - fractionBits), normalised.
        const int shift = __builtin_clzll(fraction);
        return Pack(negative, static_cast<std::uint16_t>(kBias + 64 - bias - fractionBits - shift), fraction << shift);
    }
    return Pack(negative, static_cast<std::uint16_t>(exponent - bias + kBias), kIntegerBit | (fraction << up));
}

namespace soft_extended_detail {

// The IEEE bits of a finite non-zero extended value (unpacked) rounded once
// to nearest even to a binary format with the given precision and bias:
// subnormal where it falls below the normal range, infinite beyond the top.
template <int kPrecision, int kExponentBias>
constexpr std::uint64_t RoundToBinary(bool negative, std::int32_t exp, std::uint64_t sig) {
    constexpr int kFractionBits = kPrecision - 1;
    constexpr std::uint64_t kInfinityBits = std::uint64_t{2 * kExponentBias + 1} << kFractionBits;
    constexpr int kExponentBits = kPrecision == 53 ? 11 : 8;
    const std::uint64_t signBit = negative ? std::uint64_t{1} << (kFractionBits + kExponentBits) : 0;
    // exp is the extended biased exponent of the leading bit of sig.
    std::int64_t biased = std::int64_t{exp} - SoftExtended::kBias + kExponentBias;
    if (biased >= 2 * kExponentBias + 1)
        return signBit | kInfinityBits;
    std::int64_t shift = 64 - kPrecision;
    if (biased < 1) {
        shift += 1 - biased;
        biased = 0;
    }
    std::uint64_t kept = 0, rest = 0, half = 0;
    if (shift >= 64) {
        // Everything lies below the kept bits; the leading bit is the half
        // only when the shift is exactly 64.
        kept = 0;
        if (shift == 64) {
            half = 1;
            rest = sig != (std::uint64_t{1} << 63) ? 2 : 1;  // above, or exactly the half
        }
    } else {
        kept = sig >> shift;
        const std::uint64_t lost = sig & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t halfBit = std::uint64_t{1} << (shift - 1);
        half = lost >= halfBit ? 1 : 0;
        rest = lost > halfBit ? 2 : (lost == halfBit ? 1 : 0);
    }
    if (half != 0 && (rest == 2 || (kept & 1u) != 0))
        ++kept;
    // Normal: (biased - 1) * 2^f + kept, where kept carries the hidden bit,
    // so a carry out of the fraction moves the exponent up by itself.
    const std::uint64_t magnitude = biased == 0 ? kept : (static_cast<std::uint64_t>(biased - 1) << kFractionBits) + kept;
    if (magnitude >= kInfinityBits)
        return signBit | kInfinityBits;
    return signBit | magnitude;
}

} // namespace soft_extended_detail

constexpr double SoftExtended::ToDouble() const {
    if (IsNaN())
        return __builtin_bit_cast(double, std::uint64_t{0x7FF8000000000000u} | (SignBit() ? std::uint64_t{1} << 63 : 0) |
                                              ((sig_ >> 11) & ((std::uint64_t{1} << 51) - 1)));
    if (IsInf())
        return SignBit() ? -__builtin_inf() : __builtin_inf();
    if (IsZero())
        return SignBit() ? -0.0 : 0.0;
    const Unpacked u = Unpack();
    return __builtin_bit_cast(double, soft_extended_detail::RoundToBinary<53, 1023>(u.negative, u.exp, u.sig));
}

constexpr float SoftExtended::ToFloat() const {
    if (IsNaN())
        return __builtin_bit_cast(float, std::uint32_t{0x7FC00000u} | (SignBit() ? std::uint32_t{1} << 31 : 0) |
                                             static_cast<std::uint32_t>((sig_ >> 40) & ((std::uint64_t{1} << 22) - 1)));
    if (IsInf())
        return SignBit() ? -__builtin_inff() : __builtin_inff();
    if (IsZero())
        return SignBit() ? -0.0f : 0.0f;
    const Unpacked u = Unpack();
    return __builtin_bit_cast(
        float, static_cast<std::uint32_t>(soft_extended_detail::RoundToBinary<24, 127>(u.negative, u.exp, u.sig)));
}

constexpr std::int64_t SoftExtended::TruncateToInt64() const {
    if (!IsFinite() || IsZero())
        return 0;
    const Unpacked u = Unpack();
    const std::int32_t unbiased = u.exp - kBias;  // exponent of the leading bit
    if (unbiased < 0)
        return 0;
    if (unbiased > 62)
        return u.negative ? INT64_MIN : INT64_MAX;  // outside the caller's promise
    const auto magnitude = static_cast<std::int64_t>(u.sig >> (63 - unbiased));
    return u.negative ? -magnitude : magnitude;
}

// ---------------------------------------------------------------------------
// Arithmetic
// ---------------------------------------------------------------------------

constexpr SoftExtended SoftExtended::AddSigned(SoftExtended a, SoftExtended b, bool subtract) {
    if (subtract)
        b.se_ ^= 0x8000u;
    Unpacked x{}, y{};
    if (BothNormal(a, b)) [[likely]] {
        x = {a.SignBit(), a.Exponent(), a.sig_};
        y = {b.SignBit(), b.Exponent(), b.sig_};
    } else {
        if (!a.IsFinite() || !b.IsFinite()) {
            if (a.IsNaN() || b.IsNaN())
                return PropagateNaN(a, b);
            if (a.IsInf() && b.IsInf() && a.SignBit() != b.SignBit())
                return DefaultNaN();
            return a.IsInf() ? a : b;
        }
        if (a.IsZero() || b.IsZero()) {
            if (a.IsZero() && b.IsZero())
                return Zero(a.SignBit() && b.SignBit());  // -0 only for -0 + -0
            return a.IsZero() ? b : a;
        }
        x = a.Unpack();
        y = b.Unpack();
    }
    if (x.exp < y.exp || (x.exp == y.exp && x.sig < y.sig)) {
        const Unpacked t = x;
        x = y;
        y = t;
    }
    return x.negative == y.negative ? AddMagnitudes(x.negative, x, y) : SubtractMagnitudes(x.negative, x, y);
}

namespace soft_extended_detail {

// y's significand moved `distance` places down against a 64.64 fixed point
// whose upper half holds the larger operand; what falls below the lower half
// is folded into its lowest bit.
struct Aligned {
    std::uint64_t high, low;
};
constexpr Aligned Align(std::uint64_t sig, std::int64_t distance) {
    if (distance == 0)
        return {sig, 0};
    if (distance < 64)
        return {sig >> distance, sig << (64 - distance)};
    if (distance == 64)
        return {0, sig};
    if (distance < 128)
        return {0, (sig >> (distance - 64)) | ((sig << (128 - distance)) != 0 ? 1u : 0u)};
    return {0, 1};
}

} // namespace soft_extended_detail

constexpr SoftExtended SoftExtended::AddMagnitudes(bool negative, Unpacked x, Unpacked y) {
    const soft_extended_detail::Aligned small = soft_extended_detail::Align(y.sig, std::int64_t{x.exp} - y.exp);
    std::uint64_t high = x.sig + small.high;
    std::uint64_t low = small.low;
    std::int32_t exp = x.exp;
    if (high < x.sig) {
        // Carried out of the top: one place down, the bit shifted out sticky.
        low = (low >> 1) | (high << 63) | (low & 1u);
        high = (high >> 1) | kIntegerBit;
        ++exp;
    }
    return RoundPack(negative, exp, high, low);
}

constexpr SoftExtended SoftExtended::SubtractMagnitudes(bool negative, Unpacked x, Unpacked y) {
    const std::int64_t distance = std::int64_t{x.exp} - y.exp;
    const soft_extended_detail::Aligned small = soft_extended_detail::Align(y.sig, distance);
    std::uint64_t low = std::uint64_t{0} - small.low;
    std::uint64_t high = x.sig - small.high - (small.low != 0 ? 1u : 0u);
    if (high == 0 && low == 0)
        return Zero(false);  // exact cancellation is +0 when rounding to nearest
    // Renormalise. Only a difference of operands at most one place apart can
    // lose more than one leading bit, and that difference is exact.
    std::int32_t exp = x.exp;
    if (high == 0) {
        high = low;
        low = 0;
        exp -= 64;
    }
    const int shift = __builtin_clzll(high);
    if (shift != 0) {
        high = (high << shift) | (low >> (64 - shift));
        low <<= shift;
        exp -= shift;
    }
    return RoundPack(negative, exp, high, low);
}

constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) {
    using Soft = SoftExtended;
    const bool negative = a.SignBit() != b.SignBit();
    if (Soft::BothNormal(a, b)) [[likely]]
        return Soft::MultiplyNormalised(negative, {false, a.Exponent(), a.sig_}, {false, b.Exponent(), b.sig_});
    if (!a.IsFinite() || !b.IsFinite()) {
        if (a.IsNaN() || b.IsNaN())
            return Soft::PropagateNaN(a, b);
        if (a.IsZero() || b.IsZero())
            return Soft::DefaultNaN();  // 0 * inf
        return Soft::Infinity(negative);
    }
    if (a.IsZero() || b.IsZero())
        return Soft::Zero(negative);
    return Soft::MultiplyNormalised(negative, a.Unpack(), b.Unpack());
}

constexpr SoftExtended SoftExtended::MultiplyNormalised(bool negative, Unpacked x, Unpacked y) {
    // (x.sig * y.sig) * 2^(x.exp + y.exp - 2 kBias - 126), the product of
    // two normalised significands having its top bit at 127 or 126.
    const u128 product = soft_extended_detail::Multiply64(x.sig, y.sig);
    auto high = static_cast<std::uint64_t>(product >> 64);
    auto low = static_cast<std::uint64_t>(product);
    std::int32_t exp = x.exp + y.exp - kBias + 1;
    if ((high & kIntegerBit) == 0) {
        high = (high << 1) | (low >> 63);
        low <<= 1;
        --exp;
    }
    return RoundPack(negative, exp, high, low);
}

constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) {
    using Soft = SoftExtended;
    const bool negative = a.SignBit() != b.SignBit();
    if (Soft::BothNormal(a, b)) [[likely]]
        return Soft::DivideNormalised(negative, {false, a.Exponent(), a.sig_}, {false, b.Exponent(), b.sig_});
    if (!a.IsFinite() || !b.IsFinite()) {
        if (a.IsNaN() || b.IsNaN())
            return Soft::PropagateNaN(a, b);
        if (a.IsInf() && b.IsInf())
            return Soft::DefaultNaN();
        return a.IsInf() ? Soft::Infinity(negative) : Soft::Zero(negative);
    }
    if (b.IsZero())
        return a.IsZero() ? Soft::DefaultNaN() : Soft::Infinity(negative);
    if (a.IsZero())
        return Soft::Zero(negative);
    return Soft::DivideNormalised(negative, a.Unpack(), b.Unpack());
}

constexpr SoftExtended SoftExtended::DivideNormalised(bool negative, Unpacked x, Unpacked y) {
    using namespace soft_extended_detail;
    // x.sig / y.sig lies in (1/2, 2): at or above 1 the quotient's leading
    // bit is the one x.sig - y.sig leaves behind.
    const bool atLeastOne = x.sig >= y.sig;
    const Division d = Divide128By64(atLeastOne ? x.sig - y.sig : x.sig, 0, y.sig);
    // Whether the remainder reaches half the divisor, and goes beyond it.
    const bool atLeastHalf = d.remainder >= y.sig - d.remainder;
    const bool beyondHalf = atLeastHalf ? d.remainder != y.sig - d.remainder : d.remainder != 0;
    const std::int32_t exp = x.exp - y.exp + kBias;
    if (atLeastOne) {
        // 1.q: the quotient's last bit becomes the rounding bit.
        const std::uint64_t rest = ((d.quotient & 1u) << 63) | (d.remainder != 0 ? 1u : 0u);
        return RoundPack(negative, exp, kIntegerBit | (d.quotient >> 1), rest);
    }
    const std::uint64_t rest = (atLeastHalf ? kIntegerBit : 0u) | (beyondHalf ? 1u : 0u);
    return RoundPack(negative, exp - 1, d.quotient, rest);
}

constexpr SoftExtended Sqrt(SoftExtended a) {
    using Soft = SoftExtended;
    using namespace soft_extended_detail;
    if (a.IsNaN())
        return Soft::PropagateNaN(a, a);
    if (a.IsZero())
        return a;  // sqrt(-0) = -0
    if (a.SignBit())
        return Soft::DefaultNaN();
    if (a.IsInf())
        return a;
    const Soft::Unpacked x = a.Unpack();
    // a = n * 2^(2k) with n = x.sig * 2^63 or * 2^64, whichever makes the
    // power of two even; n lies in [2^126, 2^128), its root in [2^63, 2^64).
    const std::int32_t e = x.exp - Soft::kBias - 63;  // a = x.sig * 2^e
    const int up = ((e - 63) % 2 == 0) ? 63 : 64;
    const Soft::u128 n = Soft::u128{x.sig} << up;
    // A first guess from the double root of the top half, good to about 50
    // bits; one correction step from the exact remainder n - r^2 (r moves
    // by remainder / 2r, a few thousand at most, which a double resolves),
    // then exact adjustments: r = floor(sqrt(n)).
    const double guess = __builtin_sqrt(static_cast<double>(static_cast<std::uint64_t>(n >> 64)) * 0x1p64);
    std::uint64_t r = guess >= 0x1p64 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(guess);
    if (r < (std::uint64_t{1} << 63))
        r = std::uint64_t{1} << 63;
    {
        const Soft::u128 square = soft_extended_detail::Multiply64(r, r);
        // |square - n| < 2^78, so its top bits fit a 64-bit integer.
        const double excess = square >= n ? static_cast<double>(static_cast<std::uint64_t>((square - n) >> 20)) * 0x1p20
                                          : -static_cast<double>(static_cast<std::uint64_t>((n - square) >> 20)) * 0x1p20;
        const double step = excess / (2.0 * static_cast<double>(r));
        const auto move = static_cast<std::int64_t>(step);  // |step| < 2^14: in range
        r -= static_cast<std::uint64_t>(move);
    }
    while (soft_extended_detail::Multiply64(r, r) > n)
        --r;
    while (r != ~std::uint64_t{0} && soft_extended_detail::Multiply64(r + 1, r + 1) <= n)
        ++r;
    const Soft::u128 remainder = n - soft_extended_detail::Multiply64(r, r);
    // sqrt(n) >= r + 1/2 exactly when n - r^2 > r; it is never exactly a half.
    const std::uint64_t roundingBits =
        remainder > r ? (std::uint64_t{1} << 63) | 1u : (remainder != 0 ? 1u : 0u);
    // sqrt(a) = (r + ...) * 2^((e - up) / 2)
    const std::int32_t half = (e - up) / 2;
    return Soft::RoundPack(false, half + 63 + Soft::kBias, (Soft::u128{r} << 64) | roundingBits);
}

} // namespace platform
