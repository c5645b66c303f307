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

} // namespace

std::optional<FieldValue> FastField(const FieldQuery& q) noexcept {
    const int n = IntervalsFor(q.wireLength);
    const float a = static_cast<float>(-static_cast<long double>(q.wireLength) * 0.5L);
    const float b = static_cast<float>(static_cast<long double>(q.wireLength) * 0.5L);
    const float h = static_cast<float>((static_cast<long double>(b) - a) / n);
    const long double chargeFactor = kCoulomb * q.chargeDensity;
    const SampleAdder adder{chargeFactor, chargeFactor * q.y, q.x, q.y};

    Sums sums{};
    adder.Start(a, b, sums);
    // n is even: odd samples weigh 4, even ones 2, and the last one is odd.
    for (int i = 1; i < n - 1; i += 2) {
        adder.Add(static_cast<float>(static_cast<long double>(i) * h + a), 4, sums);
        adder.Add(static_cast<float>(static_cast<long double>(i + 1) * h + a), 2, sums);
    }
    adder.Add(static_cast<float>(static_cast<long double>(n - 1) * h + a), 4, sums);

    const float ex = static_cast<float>((static_cast<long double>(sums.x) * h) * kThird);
    const float ey = static_cast<float>((static_cast<long double>(sums.y) * h) * kThird);
    if (!std::isfinite(ex) || !std::isfinite(ey))
        return std::nullopt;
    const float magnitude = static_cast<float>(MagnitudeExtended(ex, ey));
    if (!std::isfinite(magnitude))
        return std::nullopt;
    return FieldValue{ex, ey, magnitude};
}

} // namespace field
