#pragma once
// The x87 chain of the fast field, every step in platform::Extended exactly
// as the checked integration takes it: the bits every other kernel gives.
// Where Extended is the x87 unit that costs a few nanoseconds a sample; where
// it is the software type, a hundred and more (several hundred in
// WebAssembly), and the double kernel (double_kernel.h) hands it only the
// samples it cannot settle itself.

#include <optional>

#include "field/fast_field.h"
#include "field/field_math.h"

namespace field::fast_field_kernels {

// The two running Simpson sums, each rounded to single after every term.
struct Sums {
    float x, y;
};

inline bool AreFinite(Sums sums) { return __builtin_isfinite(sums.x) && __builtin_isfinite(sums.y); }

// The wire's end points, interval count and step: the program's own count
// for its length, or any even one up to 2^20 (SampleInDouble relies on it).
struct Wire {
    int n;
    float a, b, h;

    explicit Wire(float length) : Wire(length, IntervalsFor(length)) {}
    Wire(float length, int intervals)
        : n(intervals), a((-Extended(length) * 0.5).ToFloat()), b((Extended(length) * 0.5).ToFloat()),
          h(((Extended(b) - a) / n).ToFloat()) {}

    // Sample i, computed afresh from i, h and a.
    float Sample(int i) const { return (Extended(i) * h + a).ToFloat(); }
};

// Both integrands at one sample, every step in Extended as the checked form
// takes it. The exact integrands are F = C D / B^1.5 (Ey: C y / B^1.5) with
// D = x - s and B = y^2 + D^2. The comments at Add count, for the double
// kernel's bound (kBoundExponent), how far each rounding here (U = 2^-64 at
// 64 bits, u = 2^-53 at double; every value is far inside both ranges, so
// each rounding is within them) takes the x87's f from F.
class ExtendedKernel {
public:
    explicit ExtendedKernel(const FieldQuery& q)
        : chargeFactor_(kCoulomb * q.chargeDensity), numeratorY_(chargeFactor_ * q.y),
          ySquared_(Extended(q.y) * q.y), x_(q.x) {}

    struct Integrands {
        Extended x, y;
    };
    Integrands At(float s) const {
        const Extended difference = x_ - s;
        const Extended p = DistanceCubed(difference, ySquared_);
        return {(chargeFactor_ * difference) / p, numeratorY_ / p};
    }

    // Adds the sample at s with weight w to both running sums.
    void Add(float s, int w, Sums& sums) const {
        const Extended difference = x_ - s;  // D to 64 bits: U
        // D to double (u), its square to 64 bits then double (u + U), the sum
        // with y^2 to 64 bits then double (u + U): B within 4u + 4U, as both
        // terms are positive; the root and the product (PowThreeHalves) add U
        // each.
        const Extended p = DistanceCubed(difference, ySquared_);
        // The numerator C D with the 64-bit D (C is exact) and the quotient
        // add U each: f within 1.5 (4u + 4U) + 5U < 6.01u of F (for Ey, whose
        // numerator is rounded once and D enters through B alone, less). The
        // weights 2 and 4 are exact in the products, and the sum is rounded
        // to 64 bits (U) before it is rounded to single.
        sums.x = ((chargeFactor_ * difference) / p * w + sums.x).ToFloat();
        sums.y = (numeratorY_ / p * w + sums.y).ToFloat();
    }
    // The sums' first value: the end samples, a's term stored first.
    Sums Start(float a, float b) const {
        const Integrands fa = At(a), fb = At(b);
        return {(fb.x + fa.x.ToFloat()).ToFloat(), (fb.y + fa.y.ToFloat()).ToFloat()};
    }

private:
    Extended chargeFactor_;  // 9e9 (25 bits) times a float: exact
    Extended numeratorY_;    // C y, 73 bits rounded to 64: U
    Extended ySquared_;      // 48 bits: exact
    Extended x_;
};

inline std::optional<FieldValue> Finish(const Sums& sums, float h) {
    const float ex = ((Extended(sums.x) * h) * kThird).ToFloat();
    const float ey = ((Extended(sums.y) * h) * kThird).ToFloat();
    if (!__builtin_isfinite(ex) || !__builtin_isfinite(ey))
        return std::nullopt;
    const float magnitude = MagnitudeExtended(ex, ey).ToFloat();
    if (!__builtin_isfinite(magnitude))
        return std::nullopt;
    return FieldValue{ex, ey, magnitude};
}

// FastField with every sample in ExtendedKernel, over `intervals`.
inline std::optional<FieldValue> FieldInExtended(const FieldQuery& q, int intervals) {
    const Wire wire(q.wireLength, intervals);
    const ExtendedKernel kernel(q);
    Sums sums = kernel.Start(wire.a, wire.b);
    WalkInteriorSamples(wire.n, [&](int i, int w) {
        kernel.Add(wire.Sample(i), w, sums);
        return true;
    });
    return Finish(sums, wire.h);
}

inline std::optional<FieldValue> FieldInExtended(const FieldQuery& q) {
    return FieldInExtended(q, IntervalsFor(q.wireLength));
}

} // namespace field::fast_field_kernels
