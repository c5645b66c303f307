#pragma once
// A canvas that paints nothing and keeps every call, for tests and benchmarks.

#include <string>
#include <vector>

#include "platform/canvas.h"

namespace quelvane_test {

using platform::Canvas;
using platform::Color;

struct CanvasLine {
    int x1, y1, x2, y2;
    int penWidth;
    Color penColor;
    bool operator==(const CanvasLine&) const = default;
};

struct CanvasRectangle {
    int x1, y1, x2, y2;
    Color penColor, brushColor;
    bool operator==(const CanvasRectangle&) const = default;
};

class RecordingCanvas final : public Canvas {
public:
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void SetPenColor(Color color) override;
    void SetPenWidth(int width) override;
    void SetBrushColor(Color color) override;

    // Every line drawn, in order, with the pen it was drawn with.
    std::vector<CanvasLine> lines;
    std::vector<CanvasRectangle> rectangles;
    // Every call in order, as text ("MoveTo 1 2", "PenWidth 0", ...).
    std::vector<std::string> calls;

    int penWidth = 1;
    Color penColor = platform::kBlack;
    Color brushColor = platform::kWhite;
    int currentX = 0, currentY = 0;
};

// Keeps nothing: the cost of drawing without any drawing.
class NullCanvas final : public Canvas {
public:
    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
    void Rectangle(int, int, int, int) override {}
    void SetPenColor(Color) override {}
    void SetPenWidth(int) override {}
    void SetBrushColor(Color) override {}
};

} // namespace quelvane_test
