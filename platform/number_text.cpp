#include "platform/number_text.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "platform/extended.h"
#include "platform/soft_extended.h"

namespace platform {
namespace {

// ---------------------------------------------------------------------------
// Exact scaling by a power of ten
// ---------------------------------------------------------------------------

// Binary layout of the extended format: a 64-bit significand with an explicit
// leading bit, normal values from 2^-16382, subnormals in steps of 2^-16445.
constexpr int kSignificandBits = 64;
constexpr std::int64_t kExponentBias = SoftExtended::kBias;
constexpr std::int64_t kSubnormalQuantumExp = -16445;

// A non-negative integer of arbitrary size, 32-bit limbs, least significant
// first, no leading zero limbs. Only what the scaling needs.
class BigNat {
public:
    explicit BigNat(std::uint64_t v) {
        while (v != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(v));
            v >>= 32;
        }
    }

    void MulSmall(std::uint32_t f) {
        std::uint64_t carry = 0;
        for (auto& limb : limbs_) {
            const std::uint64_t p = std::uint64_t{limb} * f + carry;
            limb = static_cast<std::uint32_t>(p);
            carry = p >> 32;
        }
        if (carry != 0)
            limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    // Multiplies by 5^n; 5^13 is the largest power of five in one limb.
    void MulPow5(std::int64_t n) {
        constexpr std::uint32_t kPow5[14] = {1,        5,         25,        125,     625,
                                             3125,     15625,     78125,     390625,  1953125,
                                             9765625,  48828125,  244140625, 1220703125};
        for (; n >= 13; n -= 13)
            MulSmall(kPow5[13]);
        if (n > 0)
            MulSmall(kPow5[n]);
    }

    void ShiftLeft(std::int64_t bits) {
        if (limbs_.empty() || bits <= 0)
            return;
        const auto whole = static_cast<std::size_t>(bits / 32);
        const auto part = static_cast<unsigned>(bits % 32);
        if (part != 0) {
            std::uint32_t carry = 0;
            for (auto& limb : limbs_) {
                const std::uint32_t next = limb >> (32 - part);
                limb = (limb << part) | carry;
                carry = next;
            }
            if (carry != 0)
                limbs_.push_back(carry);
        }
        limbs_.insert(limbs_.begin(), whole, 0u);
    }

    std::int64_t BitLength() const {
        if (limbs_.empty())
            return 0;
        return static_cast<std::int64_t>(limbs_.size() - 1) * 32 + std::bit_width(limbs_.back());
    }

    bool Bit(std::int64_t i) const {
        if (i < 0)
            return false;
        const auto limb = static_cast<std::size_t>(i / 32);
        return limb < limbs_.size() && ((limbs_[limb] >> (i % 32)) & 1u) != 0;
    }

    // True when any of the bits below position i is set.
    bool AnyBitBelow(std::int64_t i) const {
        if (i <= 0)
            return false;
        const auto limb = static_cast<std::size_t>(i / 32);
        for (std::size_t j = 0; j < std::min(limb, limbs_.size()); ++j)
            if (limbs_[j] != 0)
                return true;
        if (limb < limbs_.size()) {
            const auto part = static_cast<unsigned>(i % 32);
            if (part != 0 && (limbs_[limb] & ((1u << part) - 1u)) != 0)
                return true;
        }
        return false;
    }

    bool IsZero() const { return limbs_.empty(); }

    friend int Compare(const BigNat& a, const BigNat& b) {
        if (a.limbs_.size() != b.limbs_.size())
            return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        for (std::size_t i = a.limbs_.size(); i-- > 0;)
            if (a.limbs_[i] != b.limbs_[i])
                return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        return 0;
    }

    // *this -= b; requires *this >= b.
    void Subtract(const BigNat& b) {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            std::int64_t d = std::int64_t{limbs_[i]} - borrow - (i < b.limbs_.size() ? std::int64_t{b.limbs_[i]} : 0);
            borrow = d < 0 ? 1 : 0;
            if (d < 0)
                d += std::int64_t{1} << 32;
            limbs_[i] = static_cast<std::uint32_t>(d);
        }
        while (!limbs_.empty() && limbs_.back() == 0)
            limbs_.pop_back();
    }

private:
    std::vector<std::uint32_t> limbs_;
};

// The value (m + half*1/2 + sticky*tiny) * 2^e2, m with its top bit set,
// rounded once to nearest even into the extended format, subnormals
// included: the software type's own rounding, whose bits every Extended
// shares. Empty when the rounded value lies beyond the largest finite one.
std::optional<Extended> RoundToExtended(std::uint64_t m, bool half, bool sticky, std::int64_t e2) {
    // Below 2^-16446 everything rounds to zero; keeping e2 there also keeps
    // the biased exponent far inside its integer type.
    if (e2 < kSubnormalQuantumExp - kSignificandBits)
        return Extended(0);
    const std::uint64_t rest = (half ? std::uint64_t{1} << 63 : 0) | (sticky ? 1u : 0u);
    const auto exponent = static_cast<std::int32_t>(e2 + (kSignificandBits - 1) + SoftExtended::kBias);
    const SoftExtended r = SoftExtended::RoundPack(false, exponent, m, rest);
    if (r.IsInf())
        return std::nullopt;
    return Extended::FromBits(r.SignExponentBits(), r.SignificandBits());
}

// Powers of ten up to 10^27 are exact in the extended format
// (5^27 < 2^64), so one hardware multiply or divide by them is already a
// single correct rounding.
constexpr int kExactPow10Max = 27;

constexpr Extended ExactPow10(int k) {
    Extended p = 1;
    for (int i = 0; i < k; ++i)
        p = p * 10;
    return p;
}

// With acc below 2^16384, acc * 10^k stays below 2^-16446 (where everything
// rounds to zero) once 10^k <= 2^-32830, i.e. k <= -9883; a margin is kept.
constexpr std::int64_t kAlwaysZeroBelow = -9900;
// With acc >= 1, acc * 10^k exceeds the largest finite value (< 10^4933)
// once k >= 4933.
constexpr std::int64_t kAlwaysOverflowFrom = 4933;

// acc * 10^k rounded once to the extended format, for a finite acc >= 0
// holding an integer. Empty when the result lies beyond the range.
std::optional<Extended> ScaleByPow10(Extended acc, std::int64_t k) {
    if (acc.IsZero() || k == 0)
        return acc;
    if (k > 0 && k <= kExactPow10Max) {
        const Extended r = acc * ExactPow10(static_cast<int>(k));
        return r.IsInf() ? std::nullopt : std::optional<Extended>(r);
    }
    if (k < 0 && k >= -kExactPow10Max)
        return acc / ExactPow10(static_cast<int>(-k));
    if (k >= kAlwaysOverflowFrom)
        return std::nullopt;
    if (k < kAlwaysZeroBelow)
        return Extended(0);

    // acc = m * 2^e exactly, m with its top bit set: a whole number of at
    // least 1 is normal, so its encoding gives both.
    const std::uint64_t m = acc.SignificandBits();
    if ((m >> 63) == 0 || !acc.IsFinite())
        return std::nullopt;  // cannot happen for a finite acc >= 1
    const std::int64_t e = std::int64_t{acc.SignExponentBits() & 0x7FFF} - kExponentBias - (kSignificandBits - 1);

    if (k > 0) {
        // acc * 10^k = (m * 5^k) * 2^(e + k): an exact integer times a power
        // of two; keep its top 64 bits and round on the rest.
        BigNat n(m);
        n.MulPow5(k);
        const std::int64_t len = n.BitLength();
        std::uint64_t top = 0;
        for (std::int64_t i = 0; i < kSignificandBits; ++i)
            top = (top << 1) | (n.Bit(len - 1 - i) ? 1u : 0u);
        const std::int64_t cut = len - kSignificandBits;  // bits below the kept ones
        return RoundToExtended(top, n.Bit(cut - 1), n.AnyBitBelow(cut - 1), e + k + cut);
    }

    // acc * 10^k = m * 2^(e - n) / 5^n with n = -k > 27, so 5^n > 2^64 > m.
    // Long division produces 65 quotient bits of m * 2^s / 5^n (the last
    // one the rounding bit) and the remainder tells whether anything follows.
    const std::int64_t n = -k;
    BigNat d(1);
    d.MulPow5(n);
    BigNat r(m);
    std::int64_t s = d.BitLength() - kSignificandBits;  // m * 2^s has the length of d
    r.ShiftLeft(s);
    if (Compare(r, d) >= 0) {
        r = BigNat(m);
        --s;
        r.ShiftLeft(s);
    }
    // Now d/2 <= r < d, so every step below yields the next quotient bit.
    std::uint64_t q = 0;
    bool roundBit = false;
    for (int i = 0; i <= kSignificandBits; ++i) {
        r.ShiftLeft(1);
        const bool bit = Compare(r, d) >= 0;
        if (bit)
            r.Subtract(d);
        if (i < kSignificandBits)
            q = (q << 1) | (bit ? 1u : 0u);
        else
            roundBit = bit;
    }
    // value = (q + roundBit/2 + ...) * 2^(e - n - s - 64)
    return RoundToExtended(q, roundBit, !r.IsZero(), e - n - s - kSignificandBits);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void Reject(std::string_view text) { throw EConvertError(text); }

// ---------------------------------------------------------------------------
// Exact decimal expansion of a float
// ---------------------------------------------------------------------------

// The decimal digits of a finite non-negative float, exactly: the value is
// digits / 10^fracDigits, digits most significant first, no leading zeros
// (empty for zero).
struct ExactDecimal {
    std::string digits;
    int fracDigits = 0;
};

// m * 2^e exactly.
ExactDecimal ExpandExactly(std::uint64_t m, int e) {
    ExactDecimal out;
    // Decimal digits, least significant first, one per byte.
    std::vector<std::uint8_t> dec;
    for (; m != 0; m /= 10)
        dec.push_back(static_cast<std::uint8_t>(m % 10));
    auto mulSmall = [&dec](unsigned f) {
        unsigned carry = 0;
        for (auto& d : dec) {
            const unsigned p = d * f + carry;
            d = static_cast<std::uint8_t>(p % 10);
            carry = p / 10;
        }
        for (; carry != 0; carry /= 10)
            dec.push_back(static_cast<std::uint8_t>(carry % 10));
    };
    if (e >= 0) {
        for (; e > 0; --e)
            mulSmall(2);
    } else {
        // m * 2^e = m * 5^-e / 10^-e
        for (int i = 0; i < -e; ++i)
            mulSmall(5);
        out.fracDigits = -e;
    }
    while (!dec.empty() && dec.back() == 0)
        dec.pop_back();
    out.digits.reserve(dec.size());
    for (auto it = dec.rbegin(); it != dec.rend(); ++it)
        out.digits.push_back(static_cast<char>('0' + *it));
    return out;
}

// A float or a double as m * 2^e, taken from the bits so that no
// float-to-integer conversion is involved.
ExactDecimal ExpandExactly(float value) {
    const auto bits = __builtin_bit_cast(std::uint32_t, value);
    const auto biased = static_cast<int>((bits >> 23) & 0xFFu);
    const std::uint32_t fraction = bits & 0x7FFFFFu;
    return biased == 0 ? ExpandExactly(fraction, -149) : ExpandExactly(fraction | 0x800000u, biased - 150);
}

ExactDecimal ExpandExactly(double value) {
    const auto bits = __builtin_bit_cast(std::uint64_t, value);
    const auto biased = static_cast<int>((bits >> 52) & 0x7FFu);
    const std::uint64_t fraction = bits & 0xFFFFFFFFFFFFFull;
    return biased == 0 ? ExpandExactly(fraction, -1074)
                       : ExpandExactly(fraction | (std::uint64_t{1} << 52), biased - 1075);
}

// Adds one unit in the last place of a decimal digit string; returns true when
// the carry runs out of the front ("999" becomes "000").
bool IncrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

// The shortest of the decimal texts of `value` (at most maxDigits
// significant digits, each correctly rounded from the exact value) that
// `readsBack` accepts, as significant digits without trailing zeros and the
// decimal exponent of the first one. `value` is finite and above zero.
template <typename Float, typename ReadsBack>
std::pair<std::string, int> ShortestDigits(Float value, int maxDigits, ReadsBack readsBack) {
    const ExactDecimal exact = ExpandExactly(value);
    const int firstExponent = static_cast<int>(exact.digits.size()) - exact.fracDigits - 1;
    std::string digits;
    int exponent = firstExponent;
    for (int count = 1; count <= maxDigits; ++count) {
        const auto kept = static_cast<std::size_t>(count);
        digits = exact.digits.substr(0, kept);
        if (digits.size() < kept)
            digits.append(kept - digits.size(), '0');
        exponent = firstExponent;
        // Halves away from zero: the exact digits decide, so this is a correct rounding.
        if (exact.digits.size() > kept && exact.digits[kept] >= '5' && IncrementDigits(digits)) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        }
        const std::string scientific = digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(exponent);
        if (readsBack(scientific))
            break;
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    return {digits, exponent};
}

// Whether a number whose first significant digit has this decimal exponent
// is written plain: from 0.0001 up to below 10^10.
bool WrittenPlain(int exponent) { return exponent >= -4 && exponent < 10; }

// The significant digits with the separator after the first: "2.5" of "25".
std::string Mantissa(const std::string& digits, std::string_view decimalSeparator) {
    std::string out = digits.substr(0, 1);
    if (digits.size() > 1)
        out.append(decimalSeparator).append(digits.substr(1));
    return out;
}

// Significant digits and the exponent of the first as a number text: plain
// from 0.0001 up to below 10^10, else the readouts' exponent form ("1E36",
// "2.5E-7").
std::string LayOutDigits(const std::string& digits, int exponent, std::string_view decimalSeparator) {
    if (!WrittenPlain(exponent))
        return Mantissa(digits, decimalSeparator) + "E" + std::to_string(exponent);
    if (exponent < 0)
        return std::string("0").append(decimalSeparator).append(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole)
        return digits + std::string(whole - digits.size(), '0');
    return digits.substr(0, whole) + std::string(decimalSeparator) + digits.substr(whole);
}

// As LayOutDigits, with the power of ten in words where it writes one:
// "7 x 10^-5", "7.1 x 10^10".
std::string LayOutDigitsInWords(const std::string& digits, int exponent, std::string_view decimalSeparator) {
    if (WrittenPlain(exponent))
        return LayOutDigits(digits, exponent, decimalSeparator);
    return Mantissa(digits, decimalSeparator) + " x 10^" + std::to_string(exponent);
}

template <typename Float, typename ReadsBack>
std::string FormatShortestOf(Float value, int maxDigits, std::string_view decimalSeparator, ReadsBack readsBack,
                             decltype(&LayOutDigits) layOut = LayOutDigits) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return std::signbit(value) ? "-INF" : "INF";
    if (value == 0)
        return "0";
    const auto [digits, exponent] = ShortestDigits(std::fabs(value), maxDigits, readsBack);
    std::string text = std::signbit(value) ? "-" : "";
    return text.append(layOut(digits, exponent, decimalSeparator));
}

} // namespace

Extended StrToFloat(std::string_view text, std::string_view decimalSeparator) {
    const std::size_t size = text.size();
    std::size_t i = 0;
    auto atSeparator = [&]() {
        return !decimalSeparator.empty() && text.substr(i).starts_with(decimalSeparator);
    };

    while (i < size && text[i] == ' ')
        ++i;

    bool negative = false;
    if (i < size && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    // The mantissa. Each step rounds to extended as the FPU's multiply and
    // add would; once it overflows the text can no longer be a number.
    Extended acc = 0;
    bool mantissaSeen = false;
    std::int64_t fracDigits = 0;
    auto takeDigit = [&]() {
        acc = acc * 10 + (text[i] - '0');
        if (acc.IsInf())
            Reject(text);
        ++i;
        mantissaSeen = true;
    };
    while (i < size && IsDigit(text[i]))
        takeDigit();
    if (atSeparator()) {
        i += decimalSeparator.size();
        mantissaSeen = true;
        while (i < size && IsDigit(text[i])) {
            takeDigit();
            ++fracDigits;
        }
    }
    if (!mantissaSeen)
        Reject(text);

    // The exponent. Its digits are taken only while its value stays below
    // 500, which keeps it small (at most 4999); a digit left over is stray.
    std::int64_t exponent = 0;
    if (i < size && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < size && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        while (i < size && IsDigit(text[i]) && exponent < 500) {
            exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (negativeExponent)
            exponent = -exponent;
    }

    while (i < size && text[i] == ' ')
        ++i;
    if (i != size)
        Reject(text);

    const std::optional<Extended> magnitude = ScaleByPow10(acc, exponent - fracDigits);
    if (!magnitude)
        Reject(text);
    return negative ? -*magnitude : *magnitude;
}

std::string FormatReadout(float value, std::string_view decimalSeparator) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return "INF";

    const ExactDecimal exact = ExpandExactly(std::fabs(value));
    // Split into integer and fraction digits; the fraction is padded to at
    // least four places so that the rounding digit is always there.
    const auto total = static_cast<int>(exact.digits.size());
    std::string intPart =
        total > exact.fracDigits ? exact.digits.substr(0, static_cast<std::size_t>(total - exact.fracDigits)) : "";
    std::string fracPart = total > exact.fracDigits
                               ? exact.digits.substr(static_cast<std::size_t>(total - exact.fracDigits))
                               : std::string(static_cast<std::size_t>(exact.fracDigits - total), '0') + exact.digits;
    if (fracPart.size() < 4)
        fracPart.append(4 - fracPart.size(), '0');

    // Below 0.0001: no whole part and the first four decimals all zero. The
    // zero reads with the same separator as every other readout.
    if (intPart.empty() && fracPart.compare(0, 4, "0000") == 0)
        return std::string("0").append(decimalSeparator).append("000");

    const std::string sign = std::signbit(value) ? "-" : "";

    // Fixed form: three decimals, a 4th decimal of 5 or more rounds away from
    // zero (the expansion is exact, so this is also right for an exact half).
    std::string fixed = (intPart.empty() ? std::string("0") : intPart) + fracPart.substr(0, 3);
    if (fracPart[3] >= '5' && IncrementDigits(fixed))
        fixed.insert(fixed.begin(), '1');
    const std::size_t intLen = fixed.size() - 3;
    if (intLen <= 10) {  // below 10^10: at most ten whole digits
        return sign + fixed.substr(0, intLen) + std::string(decimalSeparator) + fixed.substr(intLen);
    }

    // Exponent form (the magnitude is at least 10^10 here, so intPart holds
    // the leading significant digit): ten significant digits, the 11th
    // deciding the rounding away from zero.
    const std::string all = intPart + fracPart;
    auto exponent = static_cast<int>(intPart.size()) - 1;
    std::string sig = all.substr(0, 10);
    if (all.size() > 10 && all[10] >= '5' && IncrementDigits(sig)) {
        sig.insert(sig.begin(), '1');
        sig.pop_back();
        ++exponent;
    }
    while (sig.size() > 1 && sig.back() == '0')
        sig.pop_back();
    std::string out = sign + sig.substr(0, 1);
    if (sig.size() > 1)
        out += std::string(decimalSeparator) + sig.substr(1);
    return out + "E" + std::to_string(exponent);
}

} // namespace platform

namespace platform {

std::string FormatShortest(float value, std::string_view decimalSeparator) {
    const float magnitude = std::fabs(value);
    return FormatShortestOf(value, 9, decimalSeparator, [magnitude](const std::string& text) {
        // As an input box's text is read into a single: through double.
        return Extended(StrToFloat(text, ".").ToDouble()).ToFloat() == magnitude;
    });
}

std::string FormatShortest(double value, std::string_view decimalSeparator) {
    const double magnitude = std::fabs(value);
    return FormatShortestOf(value, 17, decimalSeparator,
                            [magnitude](const std::string& text) { return StrToFloat(text, ".").ToDouble() == magnitude; });
}

namespace {

// No shorter text is wanted: every count of digits up to the one asked for
// is refused, so the last, rounded to that many digits, is taken.
std::string FormatSignificantLaidOut(double value, int digits, std::string_view decimalSeparator,
                                     decltype(&LayOutDigits) layOut) {
    const int kept = digits < 1 ? 1 : (digits > 17 ? 17 : digits);
    return FormatShortestOf(value, kept, decimalSeparator, [](const std::string&) { return false; }, layOut);
}

} // namespace

std::string FormatSignificant(double value, int digits, std::string_view decimalSeparator) {
    return FormatSignificantLaidOut(value, digits, decimalSeparator, LayOutDigits);
}

std::string FormatSignificantWords(double value, int digits, std::string_view decimalSeparator) {
    return FormatSignificantLaidOut(value, digits, decimalSeparator, LayOutDigitsInWords);
}

} // namespace platform
