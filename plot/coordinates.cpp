#include "plot/coordinates.h"

#include <cstdint>
#include <limits>

#include "platform/fpu.h"

namespace plot {

namespace {

using platform::Extended;

// Extended, as the probe's: the extended number nearest 0.05.
constexpr Extended kMetresPerPixel = Extended(1) / Extended(20);

// Truncation toward zero into the 32-bit pixel range; values beyond it (arrows
// of enormous fields) are clamped rather than wrapped.
int TruncateToPixel(Extended v) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    if (!(v > Extended(kMin) - 1))
        return kMin;
    if (!(v < Extended(kMax) + 1))
        return kMax;
    return static_cast<int>(v.TruncateToInt64());
}

// The probe's pixels of the drawing area, counted from its top-left corner.
constexpr int kProbeCentre = kProbeOrigin;
constexpr int kProbeLast = 2 * kProbeOrigin - 1;

// 200 + offset rounded to the nearest whole number, halves away from zero,
// held to 0..399. Far offsets are held before any conversion to an integer.
int NearestProbePixel(Extended offset) {
    if (offset.IsNaN())
        return kProbeCentre;
    if (offset > Extended(kProbeLast))
        return kProbeLast;
    if (offset < Extended(-kProbeLast))
        return 0;
    // |offset| < 2^63, so its whole part is exact and so is the remainder.
    const long long whole = offset.TruncateToInt64();
    const Extended rest = offset - Extended(whole);
    long long rounded = whole;
    if (rest >= Extended(0.5))
        ++rounded;
    else if (rest <= Extended(-0.5))
        --rounded;
    const long long pixel = kProbeCentre + rounded;
    return static_cast<int>(pixel < 0 ? 0 : pixel > kProbeLast ? kProbeLast : pixel);
}

} // namespace

int NearestProbeColumn(Extended x) { return NearestProbePixel(x / kMetresPerPixel); }
int NearestProbeRow(Extended y) { return NearestProbePixel(-(y / kMetresPerPixel)); }

int ToPixelX(float x) { return TruncateToPixel(Extended(20) * x + 370); }
int ToPixelY(float y) { return TruncateToPixel(Extended(-20) * y + 200); }

float ToMetresX(int px) {
    return platform::StoreSingle(Extended(static_cast<long long>(px) - 370) * kMetresPerPixel);
}

// Integer negation: a pixel on row 200 gives +0.
float ToMetresY(int py) {
    return platform::StoreSingle(Extended(-(static_cast<long long>(py) - 200)) * kMetresPerPixel);
}

MetrePoint ProbePoint(int X, int Y) {
    return {platform::StoreSingle(Extended(static_cast<long long>(X) - 200) * kMetresPerPixel),
            platform::StoreSingle(-Extended(static_cast<long long>(Y) - 200) * kMetresPerPixel)};
}

void DrawLine(platform::Canvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

} // namespace plot
