#pragma once
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "field/field_state.h"
#include "plot/plot.h"
#include "support/recording_canvas.h"

namespace quelvane_test {
inline void PrintTo(const CanvasLine& l, std::ostream* os) {
    *os << "(" << l.x1 << "," << l.y1 << ")-(" << l.x2 << "," << l.y2 << ") width " << l.penWidth;
}
inline void PrintTo(const CanvasRectangle& r, std::ostream* os) {
    *os << "rect(" << r.x1 << "," << r.y1 << "," << r.x2 << "," << r.y2 << ")";
}

// The whole grid of arrows of the record's wire, as a Plot draws it.
inline void DrawGrid(platform::Canvas& canvas, const field::FieldState& wire) {
    plot::ArrowWalk walk(wire);
    plot::DrawFieldArrows(canvas, walk);
}
} // namespace quelvane_test

// Every test starts from the record the program starts with.
class PlotTest : public ::testing::Test {
protected:
    field::FieldState FieldState{};

    // The window's first plot: 4 m at 2e-10 C/m.
    void SetDefaultWire() {
        FieldState.WireLength = 4.0f;
        FieldState.ChargeDensity = 2e-10f;
    }
};

// What one DrawArrow call left on a recording canvas: the pen width it set
// and the lines it drew (none, or shaft and two head strokes).
struct RecordedArrow {
    int penWidth;
    std::vector<quelvane_test::CanvasLine> lines;
};

// Splits the calls of a canvas that only arrows were drawn on into arrows.
// Every arrow sets the pen width twice, to trunc(w) and back to 1.
inline std::vector<RecordedArrow> SplitIntoArrows(const quelvane_test::RecordingCanvas& canvas) {
    std::vector<RecordedArrow> arrows;
    bool inside = false;
    std::size_t line = 0;
    for (const std::string& call : canvas.calls) {
        if (call.rfind("PenWidth ", 0) == 0) {
            if (!inside)
                arrows.push_back({std::stoi(call.substr(9)), {}});
            inside = !inside;
        } else if (call.rfind("LineTo ", 0) == 0) {
            arrows.back().lines.push_back(canvas.lines.at(line++));
        }
    }
    return arrows;
}
