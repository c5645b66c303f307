/*
 * Logs every drawing call as text and keeps pen, brush and position in fields, which LineTo and
 * Rectangle copy into their own records at the moment of drawing.
 */
#include "support/recording_canvas.h"

namespace quelvane_test {

namespace {
std::string Call(const char* name, std::initializer_list<long long> args) {
    std::string text = name;
    for (long long a : args) {
        text.push_back(' ');
        text.append(std::to_string(a));
    }
    return text;
}
} // namespace

void RecordingCanvas::MoveTo(int x, int y) {
    calls.push_back(Call("MoveTo", {x, y}));
    currentX = x;
    currentY = y;
}

void RecordingCanvas::LineTo(int x, int y) {
    calls.push_back(Call("LineTo", {x, y}));
    // The line starts where the previous MoveTo or LineTo ended, so it is recorded before the
    // position moves on.
    lines.push_back({currentX, currentY, x, y, penWidth, penColor});
    currentX = x;
    currentY = y;
}

void RecordingCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    calls.push_back(Call("Rectangle", {x1, y1, x2, y2}));
    // The position stays put, so a following LineTo does not start from the rectangle.
    rectangles.push_back({x1, y1, x2, y2, penColor, brushColor});
}

void RecordingCanvas::SetPenColor(Color color) {
    calls.push_back(Call("PenColor", {color}));
    penColor = color;
}

void RecordingCanvas::SetPenWidth(int width) {
    calls.push_back(Call("PenWidth", {width}));
    penWidth = width;
}

void RecordingCanvas::SetBrushColor(Color color) {
    calls.push_back(Call("BrushColor", {color}));
    brushColor = color;
}

} // namespace quelvane_test
