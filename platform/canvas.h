#pragma once
// The drawing surface the plot draws on, in window pixels (x right, y down).
// Pen and brush settings and the current position persist between calls.

#include <cstdint>

namespace platform {

// 0xRRGGBB
using Color = std::uint32_t;
inline constexpr Color kBlack = 0x000000;
inline constexpr Color kBlue = 0x0000FF;
inline constexpr Color kWhite = 0xFFFFFF;

class Canvas {
public:
    virtual ~Canvas() = default;
    // Makes (x, y) the current position; paints nothing.
    virtual void MoveTo(int x, int y) = 0;
    // Line with the current pen from the current position to (x, y), that end
    // pixel excluded; (x, y) becomes the current position.
    virtual void LineTo(int x, int y) = 0;
    // With x1 < x2 and y1 < y2: outline with the pen and fill with the brush
    // columns x1..x2-1 and rows y1..y2-1. Otherwise paints nothing.
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void SetPenColor(Color color) = 0;
    // Later lines use it: widths 0 and 1 both draw lines one pixel wide.
    virtual void SetPenWidth(int width) = 0;
    virtual void SetBrushColor(Color color) = 0;
};

} // namespace platform
