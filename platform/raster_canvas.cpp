#include "platform/raster_canvas.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

// Wide enough for a step index times a span between two 32-bit coordinates.
__extension__ typedef __int128 Wide;

// round(numerator / denominator) with exact halves going down; denominator > 0.
template <typename Int>
std::int64_t RoundHalfDown(Int numerator, Int denominator) {
    // ceil((2n - d) / 2d)
    const Int top = 2 * numerator - denominator;
    const Int bottom = 2 * denominator;
    auto q = static_cast<std::int64_t>(top / bottom);
    if (top % bottom != 0 && top > 0)
        ++q;
    return q;
}

// Lines shorter than this many steps (every line on the picture) round in
// 64 bits: a step index times a span is then below 2^62. WebAssembly has no
// 128-bit division, and emulating it was a tenth of a short Plot.
constexpr std::int64_t kNarrowSteps = std::int64_t{1} << 31;

// The offset across the major axis at step i of `steps`, for a span `delta`.
std::int64_t MinorOffset(std::int64_t delta, std::int64_t i, std::int64_t steps) {
    if (steps < kNarrowSteps)
        return RoundHalfDown<std::int64_t>(delta * i, steps);
    return RoundHalfDown<Wide>(Wide{delta} * i, steps);
}

} // namespace

RasterCanvas::RasterCanvas(int width, int height, Color background)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
              kOpaque | background) {}

void RasterCanvas::MoveTo(int x, int y) {
    currentX_ = x;
    currentY_ = y;
}

void RasterCanvas::LineTo(int x, int y) {
    // 64-bit so that lines between far-off clamped coordinates cannot overflow.
    const std::int64_t x0 = currentX_, y0 = currentY_;
    const std::int64_t dx = std::int64_t{x} - x0, dy = std::int64_t{y} - y0;
    const std::int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
    currentX_ = x;
    currentY_ = y;
    if (steps == 0)
        return;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    // Only the steps whose pen can reach into the image are visited.
    std::int64_t first = 0, last = steps - 1;
    const std::int64_t majorStart = xMajor ? x0 : y0;
    const std::int64_t majorDelta = xMajor ? dx : dy;
    const std::int64_t reach = PenSide() / 2;
    const std::int64_t low = -reach, high = (xMajor ? width_ : height_) - 1 + reach;
    const std::int64_t sign = majorDelta > 0 ? 1 : -1;
    // step i sits at majorStart + sign * i; keep low <= that <= high
    if (sign > 0) {
        first = std::max<std::int64_t>(first, low - majorStart);
        last = std::min<std::int64_t>(last, high - majorStart);
    } else {
        first = std::max<std::int64_t>(first, majorStart - high);
        last = std::min<std::int64_t>(last, majorStart - low);
    }
    for (std::int64_t i = first; i <= last; ++i) {
        std::int64_t px, py;
        if (xMajor) {
            px = x0 + sign * i;
            py = y0 + MinorOffset(dy, i, steps);
        } else {
            py = y0 + sign * i;
            px = x0 + MinorOffset(dx, i, steps);
        }
        PaintPen(px, py);
    }
}

std::int64_t RasterCanvas::PenSide() const {
    // A pen wider than the image paints all of it around any pixel it touches.
    return std::min<std::int64_t>(std::max(penWidth_, 1), 2 * std::int64_t{std::max(width_, height_)} + 1);
}

void RasterCanvas::PaintPen(std::int64_t x, std::int64_t y) {
    const std::int64_t side = PenSide();
    const std::int64_t left = std::max<std::int64_t>(x - (side - 1) / 2, 0);
    const std::int64_t top = std::max<std::int64_t>(y - (side - 1) / 2, 0);
    const std::int64_t right = std::min<std::int64_t>(x + side / 2, width_ - 1);
    const std::int64_t bottom = std::min<std::int64_t>(y + side / 2, height_ - 1);
    for (std::int64_t row = top; row <= bottom; ++row)
        for (std::int64_t column = left; column <= right; ++column)
            SetPixel(static_cast<int>(column), static_cast<int>(row), penColor_);
}

void RasterCanvas::Rectangle(int x1, int y1, int x2, int y2) { Box(x1, y1, x2, y2, penColor_, brushColor_); }

void RasterCanvas::Box(int x1, int y1, int x2, int y2, Color outline, Color inside) {
    if (x1 >= x2 || y1 >= y2)
        return;
    // Row by row, only the rows inside the image: the outline's rows whole,
    // the others inside between the outline's two columns.
    FillRow(y1, x1, x2, outline);
    const int top = std::max(y1 + 1, 0), bottom = std::min(y2 - 1, height_);
    for (int y = top; y < bottom; ++y) {
        FillRow(y, x1, x1 + 1, outline);
        FillRow(y, x1 + 1, x2 - 1, inside);
        FillRow(y, x2 - 1, x2, outline);
    }
    FillRow(y2 - 1, x1, x2, outline);
}

void RasterCanvas::FillRow(int y, int x1, int x2, Color color) {
    if (y < 0 || y >= height_)
        return;
    const int left = std::max(x1, 0), right = std::min(x2, width_);
    if (left >= right)
        return;
    const auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
    std::fill(row + left, row + right, kOpaque | color);
}

Color RasterCanvas::PixelAt(int x, int y) const {
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)] & 0xFFFFFFu;
}

void RasterCanvas::SetPixel(int x, int y, Color color) {
    if (x < 0 || x >= width_ || y < 0 || y >= height_)
        return;
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
            static_cast<std::size_t>(x)] = kOpaque | color;
}


} // namespace platform
