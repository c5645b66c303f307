#include "field/fast_field.h"

#include <cmath>

#include "field/field_math.h"
#include "field/field_state.h"

namespace field {

FieldQuery QueryFromFieldState() {
    return {FieldState.WireLength, FieldState.ChargeDensity, FieldState.PointX, FieldState.PointY};
}

namespace {

struct Sums {
    float x, y;
};

// Adds one sample's terms with weight w to both running sums.
struct SampleAdder {
    long double chargeFactor;
    long double numeratorY;
    float x, y;

    // Both integrands at s from the shared geometry, each added to its sum.
    void Add(float s, int w, Sums& sums) const {
        const long double difference = static_cast<long double>(x) - s;
        const long double p = DistanceCubed(difference, y);
        const long double fx = (chargeFactor * difference) / p;
        const long double fy = numeratorY / p;
        sums.x = static_cast<float>(fx * w + sums.x);
        sums.y = static_cast<float>(fy * w + sums.y);
    }
    void Start(float a, float b, Sums& sums) const {
        const long double differenceA = static_cast<long double>(x) - a;
        const long double pa = DistanceCubed(differenceA, y);
        const float fax = static_cast<float>((chargeFactor * differenceA) / pa);
        const float fay = static_cast<float>(numeratorY / pa);
        const long double differenceB = static_cast<long double>(x) - b;
        const long double pb = DistanceCubed(differenceB, y);
        sums.x = static_cast<float>((chargeFactor * differenceB) / pb + fax);
        sums.y = static_cast<float>(numeratorY / pb + fay);
    }
};

// The wire's end points, interval count and step.
struct Wire {
    int n;
    float a, b, h;

    explicit Wire(float length)
        : n(IntervalsFor(length)), a(static_cast<float>(-static_cast<long double>(length) * 0.5L)),
          b(static_cast<float>(static_cast<long double>(length) * 0.5L)),
          h(static_cast<float>((static_cast<long double>(b) - a) / n)) {}

    // Sample i, computed afresh from i, h and a.
    float Sample(int i) const { return static_cast<float>(static_cast<long double>(i) * h + a); }
};

SampleAdder AdderFor(const FieldQuery& q) {
    const long double chargeFactor = kCoulomb * q.chargeDensity;
    return {chargeFactor, chargeFactor * q.y, q.x, q.y};
}

std::optional<FieldValue> Finish(const Sums& sums, float h) {
    const float ex = static_cast<float>((static_cast<long double>(sums.x) * h) * kThird);
    const float ey = static_cast<float>((static_cast<long double>(sums.y) * h) * kThird);
    if (!std::isfinite(ex) || !std::isfinite(ey))
        return std::nullopt;
    const float magnitude = static_cast<float>(MagnitudeExtended(ex, ey));
    if (!std::isfinite(magnitude))
        return std::nullopt;
    return FieldValue{ex, ey, magnitude};
}

} // namespace

std::optional<FieldValue> FastField(const FieldQuery& q) noexcept {
    const Wire wire(q.wireLength);
    const SampleAdder adder = AdderFor(q);
    Sums sums{};
    adder.Start(wire.a, wire.b, sums);
    // n is even: odd samples weigh 4, even ones 2, and the last one is odd.
    for (int i = 1; i < wire.n - 1; i += 2) {
        adder.Add(wire.Sample(i), 4, sums);
        adder.Add(wire.Sample(i + 1), 2, sums);
    }
    adder.Add(wire.Sample(wire.n - 1), 4, sums);
    return Finish(sums, wire.h);
}

} // namespace field
