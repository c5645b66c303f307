// Arctangent, sine and cosine on integers alone, so that every processor
// (and WebAssembly) gives the same bits: no libm, no floating-point
// instruction, only the bits of the double argument.
//
// Numbers in flight are unsigned 128-bit integers, either fixed point (Q0.128:
// value = x * 2^-128, and so on) or a Wide: a normalised 128-bit significand
// with a binary exponent, which keeps tiny values to full relative precision.
// Every step truncates by at most a few units of 2^-127 relative, so the
// result is known to about 2^-120 before the one rounding to 64 bits.

#include "platform/extended_math.h"

#include <cstdint>

#include "platform/wide_multiply.h"

namespace platform {

namespace extended_math_detail {

// pi/2 in Q1.127, truncated. This and the tables below were worked out with
// Python integers: pi by Machin's formula, 16 atan(1/5) - 4 atan(1/239),
// to 1700 bits; atan(j/64) by Euler's series
// atan(x) = x/(1+x^2) * sum_k (2k)!!/(2k+1)!! (x^2/(1+x^2))^k on exact
// rationals; each truncated and checked to stay put under a perturbation of
// 1000 units of the working precision.
constexpr std::uint64_t kHalfPiWords[2] = {0xC90FDAA22168C234u, 0xC4C6628B80DC1CD1u};

// The bits of 2/pi after the binary point, 1344 of them: enough that the
// reduction of the largest double still has 320 bits to work with.
constexpr std::uint64_t kTwoOverPiWords[21] = {
    0xA2F9836E4E441529u, 0xFC2757D1F534DDC0u, 0xDB6295993C439041u,
    0xFE5163ABDEBBC561u, 0xB7246E3A424DD2E0u, 0x06492EEA09D1921Cu,
    0xFE1DEB1CB129A73Eu, 0xE88235F52EBB4484u, 0xE99C7026B45F7E41u,
    0x3991D639835339F4u, 0x9C845F8BBDF9283Bu, 0x1FF897FFDE05980Fu,
    0xEF2F118B5A0A6D1Fu, 0x6D367ECF27CB09B7u, 0x4F463F669E5FEA2Du,
    0x7527BAC7EBE5F17Bu, 0x3D0739F78A5292EAu, 0x6BFB5FB11F8D5D08u,
    0x56033046FC7B6BABu, 0xF0CFBC209AF4361Du, 0xA9E391615EE61B08u,
};

} // namespace extended_math_detail

namespace {

__extension__ typedef unsigned __int128 u128;
using u64 = std::uint64_t;

constexpr u64 kSignBit = u64{1} << 63;
constexpr u64 kFractionMask = (u64{1} << 52) - 1;
constexpr u64 kHiddenBit = u64{1} << 52;
constexpr u64 kInfinityBits = 0x7FF0000000000000u;
constexpr u64 kOneBits = 0x3FF0000000000000u;
// The largest double below pi/4: up to it sine and cosine need no reduction.
constexpr u64 kBelowQuarterPiBits = 0x3FE921FB54442D18u;
// 2^66: from there on pi/2 - atan(v) < 2^-66, an eighth of an ulp of pi/2,
// which sits 0.27 ulp above the midpoint it rounds away from.
constexpr u64 kTwoTo66Bits = 0x4410000000000000u;

constexpr u128 Make(u64 hi, u64 lo) { return (u128{hi} << 64) | lo; }

using extended_math_detail::kTwoOverPiWords;
constexpr u128 kHalfPi = Make(extended_math_detail::kHalfPiWords[0], extended_math_detail::kHalfPiWords[1]);

// atan(j/64) for j = 0..64 in Q0.128, truncated (see kHalfPiWords).
constexpr u64 kAtanTable[65][2] = {
    {0x0000000000000000u, 0x0000000000000000u}, {0x03FFEAAB776E5356u, 0xEF9E31590057DD81u},
    {0x07FF556EEA5D892Au, 0x13BCEBBB6ED46310u}, {0x0BFDC0C2186D14FCu, 0xF220E10D61DF56ECu},
    {0x0FFAADDB967EF4E3u, 0x6CB2792DC0E2E0D5u}, {0x13F59F0E7C559D6Bu, 0x1338A177E11CD9BEu},
    {0x17EE182602F10E8Cu, 0x126ACFCF099F06CEu}, {0x1BE39EBE6F07C37Du, 0xEE3CA681661CBB3Du},
    {0x1FD5BA9AAC2F6DC6u, 0x5912F313E7D111DEu}, {0x23C3F5F6086E4DC9u, 0x6F4DD64A60E82BE6u},
    {0x27ADDDD18CC4D8B0u, 0xD1D8674940D83FA1u}, {0x2B93023C7D84D3BEu, 0xAD534FFBC30B7A65u},
    {0x2F72F6979CB6044Du, 0x1EC2D3E207271D21u}, {0x334D51D2D90C4C39u, 0xEC03CF68691BBACEu},
    {0x3721AEA524C14408u, 0xBD88697072D54BC0u}, {0x3AEFABBE40AE6CE3u, 0x2468A9A2CBEF5E39u},
    {0x3EB6EBF25901BAC5u, 0x5B71E7BD7DE885F9u}, {0x4277165F618D8962u, 0xE47390CB8655E9D1u},
    {0x462FD68C2FC5E098u, 0x6523A458DFC414C6u}, {0x49E0DC815FBD16F8u, 0x8322C92037F0A23Du},
    {0x4D89DCDC1FAF2F34u, 0xE2D5DA4C693D7994u}, {0x512A90DB0ABC26A2u, 0xA1BC3AA4C45C6CF1u},
    {0x54C2B6654735276Du, 0x4CDBFBBDFBECF460u}, {0x5852100C273F8658u, 0xDA8EA8EE100507E1u},
    {0x5BD86507937BC239u, 0xC55190916E7F2241u}, {0x5F55812D8ECFDD69u, 0xC885C2B249A08813u},
    {0x62C934E5286C95B6u, 0xD0BA3748FA85146Eu}, {0x6633551535AC619Eu, 0x6C988FD0A76CDBE1u},
    {0x6993BB0F308FF2DBu, 0x213E4AF4800F389Bu}, {0x6CEA44769971B1AEu, 0x187B1CA504031A2Eu},
    {0x7036D3253B27BE33u, 0xE318F6CB3CC65C01u}, {0x73794D0CB04D425Du, 0x305BBE70E536E164u},
    {0x76B19C1586ED3DA2u, 0xB7F222F65E1D4681u}, {0x79DFADFC5D68D10Eu, 0x53DC1BF34356F9FDu},
    {0x7D03742D50505F2Eu, 0x33691E3EAEE47661u}, {0x801CE39E0D205C99u, 0xA6D6C6C54D938596u},
    {0x832BF4A6D9867E2Au, 0x4B6A09CB61A515C0u}, {0x8630A2DADA1ED065u, 0xD3E84ED5013CA37Du},
    {0x892AECDFDE9547B5u, 0x094478FC472B4AFBu}, {0x8C1AD445F3E09B8Cu, 0x439D801860205920u},
    {0x8F005D5EF7F59F9Bu, 0x5C835E1665C43747u}, {0x91DB8F1664F350E2u, 0x10E4F9C1126E021Fu},
    {0x94AC72C9847186F6u, 0x18C4F393F78A32F8u}, {0x97731420365E538Bu, 0xABD3FE19F1AEB6B2u},
    {0x9A2F80E671BDDA20u, 0x4226F8E2204FF3BCu}, {0x9CE1C8E6A0B8CDB9u, 0xF799C4E8174CF11Cu},
    {0x9F89FDC4F4B7A1ECu, 0xF8B492644F0701DFu}, {0xA22832DBCADAAE08u, 0x92FE9C08637AF0E5u},
    {0xA4BC7D1934F70924u, 0x19A87F2A457DAC9Eu}, {0xA746F2DDB7602294u, 0x67B7D66F2D74E019u},
    {0xA9C7ABDC4830F5C8u, 0x916A84B5BE7933F5u}, {0xAC3EC0FB997DD6A1u, 0xA36273A56AFA8EF4u},
    {0xAEAC4C38B4D8C080u, 0x14725E2F3E52070Au}, {0xB110688AEBDC6F6Au, 0x43D65788B9F6A7B5u},
    {0xB36B31C91F043691u, 0x590141744462F939u}, {0xB5BCC49059ECC4AFu, 0xF8F3CEE75E3907D5u},
    {0xB8053E2BC2319E73u, 0xCB2DA55210A4443Du}, {0xBA44BC7DD470782Fu, 0x654C2CB10942E386u},
    {0xBC7B5DEAE98AF280u, 0xD4113006E80FB290u}, {0xBEA94144FD049AACu, 0x1043C5E755282E7Du},
    {0xC0CE85B8AC526640u, 0x89DD62C46E92FA24u}, {0xC2EB4ABB661628B5u, 0xB373FE45C61BB9FAu},
    {0xC4FFAFFABF8FBD54u, 0x8CB43D10BC9E0221u}, {0xC70BD54CE602EE13u, 0xE7D54FBD09F2BE38u},
    {0xC90FDAA22168C234u, 0xC4C6628B80DC1CD1u},
};

// ---------------------------------------------------------------------------
// 128-bit arithmetic
// ---------------------------------------------------------------------------

constexpr int CountLeadingZeros(u128 v) {  // v != 0
    const auto hi = static_cast<u64>(v >> 64);
    return hi != 0 ? __builtin_clzll(hi) : 64 + __builtin_clzll(static_cast<u64>(v));
}

// floor(a * b / 2^128): the upper half of the full product.
constexpr u128 MulHigh(u128 a, u128 b) {
    const auto ah = static_cast<u64>(a >> 64), al = static_cast<u64>(a);
    const auto bh = static_cast<u64>(b >> 64), bl = static_cast<u64>(b);
    const u128 hh = Multiply64(ah, bh), hl = Multiply64(ah, bl), lh = Multiply64(al, bh), ll = Multiply64(al, bl);
    const u128 middle = (hl & ~u64{0}) + (lh & ~u64{0}) + (ll >> 64);
    return hh + (hl >> 64) + (lh >> 64) + (middle >> 64);
}

constexpr u128 ShiftRight(u128 v, int n) { return n >= 128 ? 0 : v >> n; }

// round(2^128 / n) for 2 <= n < 2^120.
constexpr u128 ReciprocalQ128(u128 n) {
    const u128 q = ~u128{0} / n;
    const u128 r = ~u128{0} % n + 1;  // 2^128 = q n + r, 1 <= r <= n
    return 2 * r >= n ? q + 1 : q;
}

// ---------------------------------------------------------------------------
// Wide numbers and the final rounding
// ---------------------------------------------------------------------------

// value = mant * 2^(exp - 127), bit 127 of mant set: the value lies in
// [2^exp, 2^(exp+1)).
struct Wide {
    u128 mant;
    int exp;
};

// value = x * 2^(exp - 127), x != 0.
constexpr Wide Normalized(u128 x, int exp) {
    const int shift = CountLeadingZeros(x);
    return {x << shift, exp - shift};
}

// The one rounding, to nearest even at 64 bits, by the software type's own
// rule; its encoding serves either implementation of Extended.
Extended Round(bool negative, Wide w) {
    const SoftExtended r = SoftExtended::RoundPack(negative, w.exp + SoftExtended::kBias, static_cast<u64>(w.mant >> 64),
                                                   static_cast<u64>(w.mant));
    return Extended::FromBits(r.SignExponentBits(), r.SignificandBits());
}

Extended SignedZero(bool negative) { return Extended::FromBits(negative ? 0x8000 : 0, 0); }
Extended DefaultNaN() { return Extended::FromBits(0xFFFF, 0xC000000000000000u); }

// A finite non-zero |double| from its bits, exactly.
constexpr Wide FromDoubleBits(u64 abs) {
    const auto field = static_cast<int>(abs >> 52);
    u64 m = abs & kFractionMask;
    int e = -1074;  // |v| = m * 2^e
    if (field != 0) {
        m |= kHiddenBit;
        e = field - 1075;
    }
    const int shift = __builtin_clzll(m);
    return {u128{m} << (64 + shift), e + 63 - shift};
}

// n / d for normalised n and d: a 64-bit reciprocal from one 128-by-64-bit
// integer division, a 64-bit quotient, then one correction by the remainder,
// which squares the error to about 2^-123.
Wide Divide(Wide n, Wide d) {
    u128 num = n.mant;
    int exp = n.exp - d.exp;
    if (num >= d.mant) {  // keep the quotient below 1 so nothing overflows
        num >>= 1;
        ++exp;
    }
    const u128 den = d.mant;
    // As reals: n' = num 2^-127 in [1/2, 2), d' = den 2^-127 in [1, 2), q = n'/d' in [1/2, 1).
    const auto denHi = static_cast<u64>(den >> 64);
    const auto reciprocal = static_cast<u64>((~u128{0} >> 1) / denHi);  // 1/d' ~ reciprocal 2^-64
    const auto q0 = static_cast<u64>(Multiply64(static_cast<u64>(num >> 64), reciprocal) >> 64);  // q ~ q0 2^-63
    // The remainder (n' - d' q0 2^-63) 2^190 = num 2^63 - den q0, in 192 bits;
    // |q - q0 2^-63| < 2^-61, so it is below 2^130 in magnitude.
    const u64 n2 = static_cast<u64>(num >> 65), n1 = static_cast<u64>(num >> 1), n0 = static_cast<u64>(num) << 63;
    const u128 pLo = Multiply64(static_cast<u64>(den), q0);
    const u128 pHi = Multiply64(denHi, q0);
    const u128 pMid = (pLo >> 64) + static_cast<u64>(pHi);
    const auto p0 = static_cast<u64>(pLo), p1 = static_cast<u64>(pMid);
    const auto p2 = static_cast<u64>((pHi >> 64) + (pMid >> 64));
    u64 r0 = n0 - p0;
    u64 borrow = n0 < p0 ? 1 : 0;
    u64 r1 = n1 - p1 - borrow;
    borrow = (n1 < p1 || (n1 == p1 && borrow != 0)) ? 1 : 0;
    u64 r2 = n2 - p2 - borrow;
    const bool remainderNegative = (r2 & kSignBit) != 0;
    if (remainderNegative) {  // negate the 192-bit two's complement
        r0 = ~r0 + 1;
        r1 = ~r1 + (r0 == 0 ? 1 : 0);
        r2 = ~r2 + (r0 == 0 && r1 == 0 ? 1 : 0);
    }
    // |remainder| 2^187, below 2^127, times the reciprocal, scaled to the
    // quotient's 2^-127 units: a shift by 124.
    const u128 rem = (u128{r2} << 125) | (u128{r1} << 61) | (r0 >> 3);
    const u128 correction =
        (Multiply64(static_cast<u64>(rem >> 64), reciprocal) + (Multiply64(static_cast<u64>(rem), reciprocal) >> 64)) >> 60;
    const u128 q = (u128{q0} << 64);
    return Normalized(remainderNegative ? q - correction : q + correction, exp);
}

// ---------------------------------------------------------------------------
// Series
// ---------------------------------------------------------------------------

// Coefficients in Q0.128, worked out by the compiler: 1/3!, 1/5!, ... for the
// sine; 1/2!, 1/4!, ... for the cosine; 1/3, 1/5, ... for the arctangent. The
// counts leave out terms below 2^-128 on |r| <= pi/4 for sine and cosine
// (the first one dropped is 2^-134 and 2^-140), and on |t| <= 1/128 for the
// arctangent (2^-130).
template <int N>
struct Coefficients {
    u128 c[N];
};

// 1/first!, 1/(first+2)!, ...; first is 2 or 3, so (first-2)! = 1 to start.
template <int N>
constexpr Coefficients<N> FactorialReciprocals(int first) {
    Coefficients<N> r{};
    u128 factorial = 1;
    for (int i = 0; i < N; ++i) {
        const int n = first + 2 * i;
        factorial *= static_cast<unsigned>(n - 1);
        factorial *= static_cast<unsigned>(n);
        r.c[i] = ReciprocalQ128(factorial);
    }
    return r;
}

template <int N>
constexpr Coefficients<N> OddReciprocals() {
    Coefficients<N> r{};
    for (int i = 0; i < N; ++i)
        r.c[i] = ReciprocalQ128(static_cast<unsigned>(2 * i + 3));
    return r;
}

constexpr auto kSine = FactorialReciprocals<15>(3);
constexpr auto kCosine = FactorialReciprocals<16>(2);
constexpr auto kArctangent = OddReciprocals<8>();
static_assert(kCosine.c[0] == u128{1} << 127, "1/2!");
static_assert(kSine.c[0] == ReciprocalQ128(6), "1/3!");

// z (c0 - z (c1 - z (c2 - ...))) in Q0.128 for z in Q0.128. Every partial
// sum is positive: each coefficient is more than z times the next.
template <int N>
u128 SeriesTail(u128 z, const Coefficients<N>& k) {
    u128 h = k.c[N - 1];
    for (int i = N - 2; i >= 0; --i)
        h = k.c[i] - MulHigh(z, h);
    return MulHigh(z, h);
}

// r^2 in Q0.128, for r < 1.
u128 SquareQ128(Wide r) { return ShiftRight(MulHigh(r.mant, r.mant), -2 * r.exp - 2); }

// r (1 - SeriesTail(r^2)): sine and arctangent of a small r, to full
// relative precision however tiny r is.
template <int N>
Wide OddSeries(Wide r, const Coefficients<N>& k) {
    const u128 tail = SeriesTail(SquareQ128(r), k);
    return Normalized(r.mant - MulHigh(r.mant, tail), r.exp);
}

Wide SineKernel(Wide r) { return OddSeries(r, kSine); }

Wide CosineKernel(Wide r) {
    const u128 tail = SeriesTail(SquareQ128(r), kCosine);
    if (tail == 0)
        return {u128{1} << 127, 0};  // 1 to the bit
    return Normalized(-tail, -1);  // 2^128 - tail in Q0.128
}

// ---------------------------------------------------------------------------
// Reduction modulo pi/2
// ---------------------------------------------------------------------------

struct Reduced {
    unsigned quadrant;  // |v| = (4k + quadrant) pi/2 + r
    bool negative;      // the sign of r
    Wide r;             // |r| <= pi/4
};

// |v| = m 2^e with m a 53-bit integer, so |v| 2/pi modulo 4 needs only the
// bits of 2/pi from weight 2^(1-e) down: the ones above make multiples of 4.
// 320 bits from there give the quarter turns and a fraction with 318 bits;
// the bits of 2/pi beyond them are worth less than 2^-265 of a quarter turn.
// The closest a double comes to a multiple of pi/2 is about 2^-61, which
// still leaves well over 128 good bits after the leading zeros.
Reduced Reduce(u64 abs) {  // pi/4 < |v| < inf
    const auto field = static_cast<int>(abs >> 52);
    const u64 m = (abs & kFractionMask) | kHiddenBit;
    // Bits of 2/pi from position s + 1 on, with s = e - 2 = field - 1077;
    // counting from s + 64 >= 9 lets the word before the first be zero.
    const int start = field - 1013;
    const int word = start / 64, bit = start % 64;
    auto padded = [](int i) { return i == 0 ? u64{0} : kTwoOverPiWords[i - 1]; };
    u64 window[5];
    for (int i = 0; i < 5; ++i)
        window[i] = bit == 0 ? padded(word + i) : (padded(word + i) << bit) | (padded(word + i + 1) >> (64 - bit));
    // m * window modulo 2^320: 2 bits of quarter turns, 318 of fraction.
    u64 f[5];
    u128 carry = 0;
    for (int i = 4; i >= 0; --i) {
        const u128 p = Multiply64(m, window[i]) + carry;
        f[i] = static_cast<u64>(p);
        carry = p >> 64;
    }
    Reduced out{static_cast<unsigned>(f[0] >> 62), false, {0, 0}};
    f[0] &= ~(u64{3} << 62);
    if ((f[0] >> 61) != 0) {  // half a quarter turn or more: r from the next one down
        out.quadrant = (out.quadrant + 1) & 3;
        out.negative = true;
        u64 carryIn = 1;
        for (int i = 4; i >= 0; --i) {
            f[i] = ~f[i] + carryIn;
            carryIn = (carryIn != 0 && f[i] == 0) ? 1 : 0;
        }
        f[0] &= ~(u64{3} << 62);
    }
    int lead = 0;
    while (lead < 4 && f[lead] == 0)
        ++lead;
    if (f[lead] == 0)
        return out;  // cannot happen for a double; r = 0 keeps it harmless
    const int shift = __builtin_clzll(f[lead]);
    auto at = [&](int i) { return i < 5 ? f[i] : u64{0}; };
    u128 fraction = (u128{at(lead)} << 64) | at(lead + 1);
    if (shift != 0)
        fraction = (fraction << shift) | (at(lead + 2) >> (64 - shift));
    // Bit 63 of f[0] weighs 2^1, so the fraction's leading bit weighs
    // 2^(1 - 64 lead - shift); times pi/2 in Q1.127.
    const int exp = 1 - 64 * lead - shift;
    const u128 product = MulHigh(fraction, kHalfPi);  // value product 2^(exp - 126)
    out.r = Normalized(product, exp + 1);
    return out;
}

// sin and cos of |v| by quadrant: which of sin r and cos r, and whether negated.
Extended SineOrCosine(double v, bool cosine) {
    const u64 bits = __builtin_bit_cast(u64, v);
    const u64 abs = bits & ~kSignBit;
    const bool negative = !cosine && (bits & kSignBit) != 0;
    if (abs >= kInfinityBits)
        return DefaultNaN();
    if (abs == 0)
        return cosine ? Extended::FromBits(0x3FFF, kSignBit) : SignedZero(negative);
    Reduced red{0, false, {0, 0}};
    if (abs <= kBelowQuarterPiBits)
        red.r = FromDoubleBits(abs);
    else
        red = Reduce(abs);
    if (red.r.mant == 0)
        return cosine == ((red.quadrant & 1) != 0) ? SignedZero(negative) : Extended::FromBits(0x3FFF, kSignBit);
    const unsigned quadrant = red.quadrant + (cosine ? 1 : 0);  // cos x = sin(x + pi/2)
    const bool useCosine = (quadrant & 1) != 0;
    const bool flip = ((quadrant & 2) != 0) != (!useCosine && red.negative);
    const Wide w = useCosine ? CosineKernel(red.r) : SineKernel(red.r);
    return Round(negative != flip, w);
}

} // namespace

// ---------------------------------------------------------------------------
// Arctangent
// ---------------------------------------------------------------------------

// x = |v| or 1/|v|, whichever is at most 1, and c = j/64 the nearest
// sixty-fourth: atan x = atan c + atan t with t = (x - c) / (1 + x c), so
// |t| <= 1/128 and eight terms of the series suffice. With x = a / b,
// t = (a - c b) / (b + c a), whose numerator and denominator are exact in
// Q2.126, so the one division is the only error in t. For |v| > 1 the
// result is pi/2 - atan x.
Extended Atan(double v) {
    const u64 bits = __builtin_bit_cast(u64, v);
    const u64 abs = bits & ~kSignBit;
    const bool negative = (bits & kSignBit) != 0;
    if (abs > kInfinityBits)
        return DefaultNaN();
    if (abs >= kTwoTo66Bits)
        return Extended::FromBits(negative ? 0xBFFF : 0x3FFF, 0xC90FDAA22168C235u);
    if (abs == 0)
        return SignedZero(negative);

    const auto field = static_cast<int>(abs >> 52);
    const u64 m = field != 0 ? (abs & kFractionMask) | kHiddenBit : abs;
    const bool inverted = abs > kOneBits;
    u64 j = 0;
    u128 a = 0, b = 0;  // Q2.126
    if (!inverted) {
        const int e = field != 0 ? field - 1075 : -1074;  // |v| = m 2^e
        const int shift = -(e + 6);                       // 64 |v| = m 2^-shift, shift >= 46
        j = shift >= 64 ? 0 : (m + (u64{1} << (shift - 1))) >> shift;
        if (j == 0)
            return Round(negative, OddSeries(FromDoubleBits(abs), kArctangent));
        a = u128{m} << (126 + e);  // j >= 1 puts |v| at 2^-7 or more, e >= -59
        b = u128{1} << 126;
    } else {
        const int exponent = field - 1023;  // |v| in [2^exponent, 2^(exponent+1))
        if (exponent < 8)
            j = ((u64{1} << (58 - exponent)) + (m >> 1)) / m;  // round(64 / |v|)
        if (j == 0) {
            // t = x = 1/|v| = 1 / (m 2^-52) * 2^-exponent.
            const Wide t = Divide({u128{1} << 127, 0}, {u128{m} << 75, 0});
            const Wide at = OddSeries({t.mant, t.exp - exponent}, kArctangent);
            const u128 atQ128 = ShiftRight(at.mant, -(at.exp + 1));
            return Round(negative, Normalized(kHalfPi - (atQ128 >> 1), 0));
        }
        a = u128{1} << (126 - exponent);
        b = u128{m} << 74;
    }
    const u128 cb = j * (b >> 6), ca = j * (a >> 6);
    const bool tNegative = a < cb;
    const u128 num = tNegative ? cb - a : a - cb;
    const u128 den = b + ca;
    const u128 table = Make(kAtanTable[j][0], kAtanTable[j][1]);  // Q0.128
    u128 sum = table;
    if (num != 0) {
        const Wide t = Divide(Normalized(num, 1), Normalized(den, 1));
        const Wide at = OddSeries(t, kArctangent);
        const u128 atQ128 = ShiftRight(at.mant, -(at.exp + 1));  // |atan t| < 2^-6
        sum = tNegative ? table - atQ128 : table + atQ128;
    }
    if (!inverted)
        return Round(negative, Normalized(sum, -1));
    return Round(negative, Normalized(kHalfPi - (sum >> 1), 0));
}

Extended Sin(double v) { return SineOrCosine(v, false); }
Extended Cos(double v) { return SineOrCosine(v, true); }

} // namespace platform
