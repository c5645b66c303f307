#include "field/fast_field.h"

#include "field/field_math.h"
#include "field/field_state.h"

namespace field {

FieldQuery QueryFrom(const FieldState& state) {
    return {state.WireLength, state.ChargeDensity, state.PointX, state.PointY};
}

namespace {

struct Sums {
    float x, y;
};

// Adds one sample's terms with weight w to both running sums.
struct SampleAdder {
    Extended chargeFactor;
    Extended numeratorY;
    Extended ySquared;
    Extended x;

    // Both integrands at s from the shared geometry, each added to its sum.
    void Add(float s, int w, Sums& sums) const {
        const Extended difference = x - s;
        const Extended p = DistanceCubed(difference, ySquared);
        const Extended fx = (chargeFactor * difference) / p;
        const Extended fy = numeratorY / p;
        sums.x = (fx * w + sums.x).ToFloat();
        sums.y = (fy * w + sums.y).ToFloat();
    }
    void Start(float a, float b, Sums& sums) const {
        const Extended differenceA = x - a;
        const Extended pa = DistanceCubed(differenceA, ySquared);
        const float fax = ((chargeFactor * differenceA) / pa).ToFloat();
        const float fay = (numeratorY / pa).ToFloat();
        const Extended differenceB = x - b;
        const Extended pb = DistanceCubed(differenceB, ySquared);
        sums.x = ((chargeFactor * differenceB) / pb + fax).ToFloat();
        sums.y = (numeratorY / pb + fay).ToFloat();
    }
};

// The wire's end points, interval count and step.
struct Wire {
    int n;
    float a, b, h;

    explicit Wire(float length)
        : n(IntervalsFor(length)), a((-Extended(length) * 0.5).ToFloat()), b((Extended(length) * 0.5).ToFloat()),
          h(((Extended(b) - a) / n).ToFloat()) {}

    // Sample i, computed afresh from i, h and a.
    float Sample(int i) const { return (Extended(i) * h + a).ToFloat(); }
};

SampleAdder AdderFor(const FieldQuery& q) {
    const Extended chargeFactor = kCoulomb * q.chargeDensity;
    return {chargeFactor, chargeFactor * q.y, Extended(q.y) * q.y, q.x};
}

std::optional<FieldValue> Finish(const Sums& sums, float h) {
    const float ex = ((Extended(sums.x) * h) * kThird).ToFloat();
    const float ey = ((Extended(sums.y) * h) * kThird).ToFloat();
    if (!__builtin_isfinite(ex) || !__builtin_isfinite(ey))
        return std::nullopt;
    const float magnitude = MagnitudeExtended(ex, ey).ToFloat();
    if (!__builtin_isfinite(magnitude))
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
