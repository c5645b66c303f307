#include "plot/coordinates.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/fpu.h"

namespace plot {

namespace {

constexpr long double kMetresPerPixel = 0.05L;  // extended, as the probe's

// Truncation toward zero into the 32-bit pixel range; values beyond it (arrows
// of enormous fields) are clamped rather than wrapped.
int TruncateToPixel(long double v) {
    constexpr long double kMin = std::numeric_limits<std::int32_t>::min();
    constexpr long double kMax = std::numeric_limits<std::int32_t>::max();
    if (!(v > kMin - 1.0L))
        return std::numeric_limits<std::int32_t>::min();
    if (!(v < kMax + 1.0L))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<int>(v);
}

} // namespace

int ToPixelX(float x) { return TruncateToPixel(20.0L * x + 370.0L); }
int ToPixelY(float y) { return TruncateToPixel(-20.0L * y + 200.0L); }

float ToMetresX(int px) {
    return platform::StoreSingle(static_cast<long double>(std::int64_t{px} - 370) * kMetresPerPixel);
}

// Integer negation: a pixel on row 200 gives +0.
float ToMetresY(int py) {
    return platform::StoreSingle(static_cast<long double>(-(std::int64_t{py} - 200)) * kMetresPerPixel);
}

void DrawLine(platform::Canvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

} // namespace plot
