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

    static constexpr SoftExtended Pack(bool negative, std::uint16_t exponent, std::uint64_t sig) {
        return FromBits(static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | exponent), sig);
    }
    static constexpr SoftExtended Zero(bool negative) { return Pack(negative, 0, 0); }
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

    // value = sig * 2^(exp - kBias - 127), sig != 0: shifted so that its top
    // bit is bit 127, then rounded and packed.
    static constexpr SoftExtended NormalizeRoundPack(bool negative, std::int32_t exp, u128 sig);
    // value = sig * 2^(exp - kBias - 127) with bit 127 of sig set: the upper
    // half is the significand, the lower half the rounding bits.
    static constexpr SoftExtended RoundPack(bool negative, std::int32_t exp, u128 sig);

    static constexpr SoftExtended AddSigned(SoftExtended a, SoftExtended b, bool subtract);

    std::uint64_t sig_ = 0;
    std::uint16_t se_ = 0;
};

// ---------------------------------------------------------------------------
// 128-bit helpers
// ---------------------------------------------------------------------------

namespace soft_extended_detail {

using u128 = SoftExtendedU128;

constexpr int CountLeadingZeros128(u128 v) {
    const auto hi = static_cast<std::uint64_t>(v >> 64);
    if (hi != 0)
        return __builtin_clzll(hi);
    return 64 + __builtin_clzll(static_cast<std::uint64_t>(v));
}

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

constexpr SoftExtended SoftExtended::NormalizeRoundPack(bool negative, std::int32_t exp, u128 sig) {
    const int shift = soft_extended_detail::CountLeadingZeros128(sig);
    return RoundPack(negative, exp - shift, sig << shift);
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


constexpr SoftExtended::SoftExtended(double v) {
    const auto bits = __builtin_bit_cast(std::uint64_t, v);
    const bool negative = (bits >> 63) != 0;
    const auto exponent = static_cast<int>((bits >> 52) & 0x7FFu);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (exponent == 0x7FF) {
        *this = fraction == 0 ? Infinity(negative)
                              : Pack(negative, kMaxExponent, kIntegerBit | (std::uint64_t{1} << 62) | (fraction << 11));
        return;
    }
    if (exponent == 0) {
        if (fraction == 0) {
            *this = Zero(negative);
            return;
        }
        const int shift = __builtin_clzll(fraction);
        *this = Pack(negative, static_cast<std::uint16_t>(kBias - 1022 + 11 - shift), fraction << shift);
        return;
    }
    *this = Pack(negative, static_cast<std::uint16_t>(exponent - 1023 + kBias), kIntegerBit | (fraction << 11));
}

constexpr SoftExtended::SoftExtended(float v) {
    const auto bits = __builtin_bit_cast(std::uint32_t, v);
    const bool negative = (bits >> 31) != 0;
    const auto exponent = static_cast<int>((bits >> 23) & 0xFFu);
    const std::uint64_t fraction = bits & ((std::uint32_t{1} << 23) - 1);
    if (exponent == 0xFF) {
        *this = fraction == 0 ? Infinity(negative)
                              : Pack(negative, kMaxExponent, kIntegerBit | (std::uint64_t{1} << 62) | (fraction << 40));
        return;
    }
    if (exponent == 0) {
        if (fraction == 0) {
            *this = Zero(negative);
            return;
        }
        const int shift = __builtin_clzll(fraction);
        *this = Pack(negative, static_cast<std::uint16_t>(kBias - 126 + 40 - shift), fraction << shift);
        return;
    }
    *this = Pack(negative, static_cast<std::uint16_t>(exponent - 127 + kBias), kIntegerBit | (fraction << 40));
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
    using namespace soft_extended_detail;
    if (subtract)
        b.se_ ^= 0x8000u;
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
    Unpacked x = a.Unpack(), y = b.Unpack();
    if (x.exp < y.exp || (x.exp == y.exp && x.sig < y.sig)) {
        const Unpacked t = x;
        x = y;
        y = t;
    }
    // |x| >= |y|. The significands sit one bit below the top so that a sum
    // cannot carry out; the smaller one is aligned with its lost bits jammed
    // (none are lost within 63 places, the common case).
    const u128 big = u128{x.sig} << 63;
    const std::int64_t distance = std::int64_t{x.exp} - y.exp;
    const u128 small = distance < 64 ? (u128{y.sig} << 63) >> distance : ShiftRightJam(u128{y.sig} << 63, distance);
    // value = sig * 2^(exp - kBias - 126): one above RoundPack's scale.
    if (x.negative == y.negative) {
        const u128 sum = big + small;
        if ((sum >> 127) != 0)
            return RoundPack(x.negative, x.exp + 1, sum);
        return RoundPack(x.negative, x.exp, sum << 1);
    }
    const u128 difference = big - small;
    if (difference == 0)
        return Zero(false);  // exact cancellation is +0 when rounding to nearest
    return NormalizeRoundPack(x.negative, x.exp + 1, difference);
}

constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) {
    using Soft = SoftExtended;
    const bool negative = a.SignBit() != b.SignBit();
    if (!a.IsFinite() || !b.IsFinite()) {
        if (a.IsNaN() || b.IsNaN())
            return Soft::PropagateNaN(a, b);
        if (a.IsZero() || b.IsZero())
            return Soft::DefaultNaN();  // 0 * inf
        return Soft::Infinity(negative);
    }
    if (a.IsZero() || b.IsZero())
        return Soft::Zero(negative);
    const Soft::Unpacked x = a.Unpack(), y = b.Unpack();
    // (x.sig * y.sig) * 2^(x.exp + y.exp - 2 kBias - 126), the product of
    // two normalised significands having its top bit at 127 or 126.
    const Soft::u128 product = Soft::u128{x.sig} * y.sig;
    const std::int32_t exp = x.exp + y.exp - Soft::kBias;
    if ((product >> 127) != 0)
        return Soft::RoundPack(negative, exp + 1, product);
    return Soft::RoundPack(negative, exp, product << 1);
}

constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) {
    using Soft = SoftExtended;
    using namespace soft_extended_detail;
    const bool negative = a.SignBit() != b.SignBit();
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
    const Soft::Unpacked x = a.Unpack(), y = b.Unpack();
    // q = floor(x.sig * 2^64 / y.sig), between 2^63 and 2^65, and its remainder.
    std::uint64_t high = 0;
    std::uint64_t numerator = x.sig;
    if (x.sig >= y.sig) {
        high = 1;
        numerator -= y.sig;
    }
    const Division d = Divide128By64(numerator, 0, y.sig);
    // Two more quotient bits from the remainder, the second one sticky: all
    // that rounding needs to know of what follows.
    const bool atLeastHalf = d.remainder >= y.sig - d.remainder;
    const std::uint64_t beyondHalf = atLeastHalf ? d.remainder - (y.sig - d.remainder) : d.remainder;
    const Soft::u128 q = (((Soft::u128{high} << 64) | d.quotient) << 2) | (atLeastHalf ? 2u : 0u) |
                         (beyondHalf != 0 ? 1u : 0u);
    // x/y = q * 2^(x.exp - y.exp - 66)
    return Soft::NormalizeRoundPack(negative, x.exp - y.exp + Soft::kBias + 61, q);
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
        const Soft::u128 square = Soft::u128{r} * r;
        // |square - n| < 2^78, so its top bits fit a 64-bit integer.
        const double excess = square >= n ? static_cast<double>(static_cast<std::uint64_t>((square - n) >> 20)) * 0x1p20
                                          : -static_cast<double>(static_cast<std::uint64_t>((n - square) >> 20)) * 0x1p20;
        const double step = excess / (2.0 * static_cast<double>(r));
        const auto move = static_cast<std::int64_t>(step);  // |step| < 2^14: in range
        r -= static_cast<std::uint64_t>(move);
    }
    while (Soft::u128{r} * r > n)
        --r;
    while (r != ~std::uint64_t{0} && Soft::u128{r + 1} * (r + 1) <= n)
        ++r;
    const Soft::u128 remainder = n - Soft::u128{r} * r;
    // sqrt(n) >= r + 1/2 exactly when n - r^2 > r; it is never exactly a half.
    const std::uint64_t roundingBits =
        remainder > r ? (std::uint64_t{1} << 63) | 1u : (remainder != 0 ? 1u : 0u);
    // sqrt(a) = (r + ...) * 2^((e - up) / 2)
    const std::int32_t half = (e - up) / 2;
    return Soft::RoundPack(false, half + 63 + Soft::kBias, (Soft::u128{r} << 64) | roundingBits);
}

} // namespace platform
