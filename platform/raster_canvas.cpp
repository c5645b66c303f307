#include "platform/raster_canvas.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

// Wide enough for a step index times a span between two 32-bit coordinates.
__extension__ typedef __int128 Wide;

// round(numerator / denominator) with exact halves going down; denominator > 0.
std::int64_t RoundHalfDown(Wide numerator, Wide denominator) {
    // ceil((2n - d) / 2d)
    const Wide top = 2 * numerator - denominator;
    const Wide bottom = 2 * denominator;
    auto q = static_cast<std::int64_t>(top / bottom);
    if (top % bottom != 0 && top > 0)
        ++q;
    return q;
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
            py = y0 + RoundHalfDown(Wide{dy} * i, steps);
        } else {
            py = y0 + sign * i;
            px = x0 + RoundHalfDown(Wide{dx} * i, steps);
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

void RasterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (x1 >= x2 || y1 >= y2)
        return;
    const int left = std::max(x1, 0), right = std::min(x2, width_);
    const int top = std::max(y1, 0), bottom = std::min(y2, height_);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const bool edge = x == x1 || x == x2 - 1 || y == y1 || y == y2 - 1;
            SetPixel(x, y, edge ? penColor_ : brushColor_);
        }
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
