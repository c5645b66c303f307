#pragma once
// A canvas that paints into a retained 32-bit image (0xFFRRGGBB per pixel,
// rows top to bottom), the layout QImage::Format_RGB32 wraps without copying.
//
// Lines follow the diamond convention of cosmetic lines: one pixel per step
// along the major axis, the first pixel painted and the last not; where the
// line passes exactly between two pixels, the upper (x-major) or the left
// (y-major) one is painted. Pixels outside the image are dropped.

#include <cstdint>
#include <vector>

#include "platform/canvas.h"

namespace platform {

class RasterCanvas final : public Canvas {
public:
    RasterCanvas(int width, int height, Color background = kWhite);

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void SetPenColor(Color color) override { penColor_ = color; }
    // Widths 0 and 1 draw lines one pixel wide; a wider pen paints a square
    // of its width centred on each pixel of that line (the extra pixel of an
    // even width to the right and below). Rectangle outlines stay one pixel.
    void SetPenWidth(int width) override { penWidth_ = width; }
    void SetBrushColor(Color color) override { brushColor_ = color; }

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The colour at (x, y) as 0xRRGGBB; the point must lie inside the image.
    Color PixelAt(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    // Rectangle's box in given colours, the pen and the brush left alone.
    void Box(int x1, int y1, int x2, int y2, Color outline, Color inside);

    std::uint32_t* Bits() { return pixels_.data(); }
    const std::uint32_t* Bits() const { return pixels_.data(); }

private:
    std::int64_t PenSide() const;
    void PaintPen(std::int64_t x, std::int64_t y);
    // The pixels x1 <= x < x2 of row y, those inside the image.
    void FillRow(int y, int x1, int x2, Color color);

    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    int currentX_ = 0;
    int currentY_ = 0;
    Color penColor_ = kBlack;
    int penWidth_ = 1;
    Color brushColor_ = kWhite;
};

} // namespace platform
