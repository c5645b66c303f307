// The number reader (platform::StrToFloat) against a reading of the same
// syntax written here from its description (platform/number_text.h), with
// other means: a scanner that follows the grammar's parts in turn, and the
// scaling by the power of ten done exactly in GMP's integers and rounded
// here to the extended format, subnormals included. Every text the reader
// accepts must have the value read here, bit for bit and with its sign;
// every text it refuses must be refused here, with the input boxes' report.
//
// The first byte of an input picks the decimal separator ('.', ',', a
// two-byte one, none), the rest is the text. Built with libFuzzer, ASan and
// UBSan (tests/fuzz/CMakeLists.txt, scripts/fuzz.sh).

#include <gmp.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/errors.h"
#include "platform/number_text.h"

namespace {

// x87 extended: 64 significand bits, the explicit top one; normal binary
// exponents from -16382 to 16383.
constexpr long kMinExponent = -16382;
constexpr long kMaxExponent = 16383;

struct Bits {
    std::uint16_t signExponent;
    std::uint64_t significand;
    bool operator==(const Bits&) const = default;
};

Bits BitsOf(long double v) {
    Bits b{};
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &v, sizeof v);
    std::memcpy(&b.significand, bytes, 8);
    std::memcpy(&b.signExponent, bytes + 8, 2);
    return b;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value of m * 2^e * 10^k (m > 0) rounded once to the extended format,
// halves to even, or nothing beyond its range.
std::optional<long double> RoundedExactly(std::uint64_t m, long e, long k) {
    mpz_t num, den, q, r, twice;
    mpz_inits(num, den, q, r, twice, nullptr);
    mpz_set_ui(num, static_cast<unsigned long>(m));
    mpz_set_ui(den, 1);
    mpz_t ten;
    mpz_init(ten);
    if (k >= 0) {
        mpz_ui_pow_ui(ten, 10, static_cast<unsigned long>(k));
        mpz_mul(num, num, ten);
    } else {
        mpz_ui_pow_ui(ten, 10, static_cast<unsigned long>(-k));
        mpz_mul(den, den, ten);
    }
    if (e >= 0)
        mpz_mul_2exp(num, num, static_cast<unsigned long>(e));
    else
        mpz_mul_2exp(den, den, static_cast<unsigned long>(-e));

    // b = floor(log2(num / den)).
    long b = static_cast<long>(mpz_sizeinbase(num, 2)) - static_cast<long>(mpz_sizeinbase(den, 2));
    const auto atLeastTwoTo = [&](long p) {  // num / den >= 2^p
        mpz_t a, c;
        mpz_inits(a, c, nullptr);
        mpz_set(a, num);
        mpz_set(c, den);
        if (p >= 0)
            mpz_mul_2exp(c, c, static_cast<unsigned long>(p));
        else
            mpz_mul_2exp(a, a, static_cast<unsigned long>(-p));
        const bool atLeast = mpz_cmp(a, c) >= 0;
        mpz_clears(a, c, nullptr);
        return atLeast;
    };
    if (!atLeastTwoTo(b))
        --b;
    // The unit of the last significand bit: 2^(b - 63) for a normal value,
    // 2^(kMinExponent - 63) for a subnormal one.
    const long unit = (b < kMinExponent ? kMinExponent : b) - 63;
    // q = floor(num / den / 2^unit), r the rest.
    if (unit >= 0)
        mpz_mul_2exp(den, den, static_cast<unsigned long>(unit));
    else
        mpz_mul_2exp(num, num, static_cast<unsigned long>(-unit));
    mpz_fdiv_qr(q, r, num, den);
    mpz_mul_2exp(twice, r, 1);
    const int half = mpz_cmp(twice, den);
    if (half > 0 || (half == 0 && mpz_odd_p(q)))
        mpz_add_ui(q, q, 1);
    long exponent = unit;
    if (mpz_sizeinbase(q, 2) > 64) {  // rounded up to 2^64
        mpz_fdiv_q_2exp(q, q, 1);
        ++exponent;
    }
    std::uint64_t significand = 0;
    mpz_export(&significand, nullptr, -1, sizeof significand, 0, 0, q);
    mpz_clears(num, den, q, r, twice, ten, nullptr);
    if (significand != 0 && exponent + 63 - __builtin_clzll(significand) > kMaxExponent)
        return std::nullopt;
    return std::ldexp(static_cast<long double>(significand), static_cast<int>(exponent));
}

// The text as the grammar reads it: its value, or nothing where it is not a
// number.
std::optional<long double> ReadHere(std::string_view text, std::string_view separator) {
    std::size_t i = 0;
    const auto blanks = [&] {
        while (i < text.size() && text[i] == ' ')
            ++i;
    };
    blanks();
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::string digits;  // of the mantissa, integer and fraction
    long fractionDigits = 0;
    bool mantissa = false;
    for (; i < text.size() && IsDigit(text[i]); ++i, mantissa = true)
        digits += text[i];
    if (!separator.empty() && text.substr(i, separator.size()) == separator) {
        i += separator.size();
        mantissa = true;
        for (; i < text.size() && IsDigit(text[i]); ++i, ++fractionDigits)
            digits += text[i];
    }
    if (!mantissa)
        return std::nullopt;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        // Leading zeros, then at most three significant digits where those
        // three make 500 or more, else at most four: a digit after them is
        // stray.
        while (i < text.size() && text[i] == '0')
            ++i;
        std::string significant;
        while (i < text.size() && IsDigit(text[i])) {
            const std::size_t allowed = significant.size() >= 3 && std::stoi(significant.substr(0, 3)) >= 500 ? 3 : 4;
            if (significant.size() >= allowed)
                break;
            significant += text[i++];
        }
        exponent = significant.empty() ? 0 : std::stol(significant);
        if (negativeExponent)
            exponent = -exponent;
    }
    blanks();
    if (i != text.size())
        return std::nullopt;

    // The digits accumulated in extended precision, each step rounded as
    // the unit's multiply and add are.
    volatile long double accumulated = 0;
    for (const char d : digits) {
        accumulated = accumulated * 10.0L;
        accumulated = accumulated + static_cast<long double>(d - '0');
        if (std::isinf(accumulated))
            return std::nullopt;
    }
    long double value = 0;
    if (accumulated != 0) {
        int e2 = 0;
        const long double fraction = std::frexp(static_cast<long double>(accumulated), &e2);
        const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
        const std::optional<long double> scaled = RoundedExactly(m, e2 - 64, exponent - fractionDigits);
        if (!scaled)
            return std::nullopt;
        value = *scaled;
    }
    return negative ? -value : value;
}

constexpr std::string_view kSeparators[] = {".", ",", "\xC2\xB7", ""};

[[noreturn]] void Mismatch(std::string_view text, std::string_view separator, const char* what) {
    std::fprintf(stderr, "StrToFloat of \"");
    for (const char c : text)
        std::fprintf(stderr, "\\x%02X", static_cast<unsigned char>(c));
    std::fprintf(stderr, "\" with separator \"%.*s\": %s\n", static_cast<int>(separator.size()), separator.data(), what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view separator = kSeparators[data[0] % 4];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::optional<long double> expected = ReadHere(text, separator);
    try {
        const platform::Extended read = platform::StrToFloat(text, separator);
        if (!expected)
            Mismatch(text, separator, "accepted, refused by the grammar");
        const Bits want = BitsOf(*expected);
        if (read.SignExponentBits() != want.signExponent || read.SignificandBits() != want.significand)
            Mismatch(text, separator, "another value");
    } catch (const platform::EConvertError& error) {
        if (expected)
            Mismatch(text, separator, "refused, a number by the grammar");
        if (error.Text() != text)
            Mismatch(text, separator, "refused carrying another text");
    }
    return 0;
}
