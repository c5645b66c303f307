#include "field/field_state.h"
#include "platform/fpu.h"
#include "plot/plot.h"

namespace plot {

namespace {

struct TickMark {
    int x1, y1, x2, y2;
};

// Seven pixels from each edge inwards at -5 m and +5 m; fixed window pixels,
// like the metre mapping, whatever the bounds.
constexpr TickMark kTickMarks[] = {
    {270, 400, 270, 393}, {470, 400, 470, 393},  // bottom
    {270, 0, 270, 7},     {470, 0, 470, 7},      // top
    {570, 300, 563, 300}, {570, 100, 563, 100},  // right
    {170, 300, 177, 300}, {170, 100, 177, 100},  // left
};

} // namespace

void DrawAxes(platform::Canvas& canvas, const DrawingBounds& bounds) {
    // The horizontal axis sits at Height div 2, not Top + Height div 2: the
    // area's top is row 0, where the two agree.
    DrawLine(canvas, bounds.Left, bounds.Height / 2, bounds.Left + bounds.Width, bounds.Height / 2);
    const int middle = bounds.Left + bounds.Width / 2;
    DrawLine(canvas, middle, bounds.Top, middle, bounds.Top + bounds.Height);
    for (const TickMark& t : kTickMarks)
        DrawLine(canvas, t.x1, t.y1, t.x2, t.y2);
}

void DrawWire(platform::Canvas& canvas, const field::FieldState& state) {
    const float length = state.WireLength;
    const float left = platform::StoreSingle(-platform::Extended(length) * 0.5);
    const float right = platform::StoreSingle(platform::Extended(length) * 0.5);
    // The single nearest 0.2 lies just above it, which puts the top row at 195.
    constexpr float kHalfThickness = 0.2f;
    canvas.SetPenColor(platform::kBlue);
    canvas.SetBrushColor(platform::kBlue);
    canvas.Rectangle(ToPixelX(left), ToPixelY(kHalfThickness), ToPixelX(right), ToPixelY(-kHalfThickness));
    canvas.SetPenColor(platform::kBlack);
}

} // namespace plot
