#pragma once
// The picture of the field: axes, wire, the arrow grid, and the Plot command.

#include <optional>
#include <vector>

#include "field/fast_field.h"
#include "field/field_state.h"
#include "platform/extended.h"
#include "platform/canvas.h"
#include "plot/coordinates.h"

namespace plot {

// The two axes across the drawing area and the eight tick marks at +-5 m.
void DrawAxes(platform::Canvas& canvas, const DrawingBounds& bounds);

// The wire as a blue bar 0.4 m thick. Leaves the pen black, the brush blue.
void DrawWire(platform::Canvas& canvas, const field::FieldState& state);

// One arrow from pixel (x1, y1) to pixel (x2, y2) with head size w metres:
// the pen width trunc(min(w, 1)) while it is drawn, then 1; nothing drawn
// unless w > 0.05.
void DrawArrow(platform::Canvas& canvas, int x1, int y1, int x2, int y2, float w);

// DrawArrow in two halves: the glyph worked out, and the glyph drawn.
struct ArrowGlyph {
    int penWidth;  // while the arrow is drawn
    bool drawn;    // the head size is above the threshold
    int x1, y1, x2, y2;
    int head1X, head1Y, head2X, head2Y;
};
ArrowGlyph ShapeArrow(int x1, int y1, int x2, int y2, float w);
void EmitArrow(platform::Canvas& canvas, const ArrowGlyph& glyph);

// atan(fieldY / fieldX), the field's angle turned into the right half-plane.
// A field with no x component points straight up or down (+-pi/2 by the sign
// of fieldY); a zero field has no direction. Neither faults: a grid point of
// a wire without charge, or without length, still gets its (empty) arrow.
std::optional<float> FieldDirection(float fieldX, float fieldY);

// The 21 x 21 grid of field arrows for the record's wire, walked row by
// row from the bottom, left to right. The fields are computed ahead on every
// core and drawn strictly in walk order; a fault stops the walk at its point
// with everything before it drawn.
// The walk steps the record's PointX and PointY and leaves the last arrow's
// field in it.
void DrawFieldArrows(platform::Canvas& canvas, field::FieldState& state);

// The points the walk integrates for the record's wire, in walk order:
// every whole-metre point but those of the x axis on the wire.
std::vector<field::FieldQuery> GridQueries(const field::FieldState& state);

// The walk itself, drawing the field given for each point of GridQueries();
// a missing entry (past the end, or nullopt) is integrated there with the
// checked integration, which raises whatever fault that point meets.
using GridFields = std::vector<std::optional<field::FieldValue>>;
void DrawGridArrows(platform::Canvas& canvas, field::FieldState& state, const GridFields& fields);

// The same walk integrating each point in turn with the checked integration:
// the plain form DrawFieldArrows is tested and timed against.
void DrawFieldArrowsSequential(platform::Canvas& canvas, field::FieldState& state);

// The Plot command's steps after each input text is read: the magnitude of
// the length, through double, as WireLength; the magnitude of the density,
// through double, times 1e-10 as ChargeDensity. Each member is written only
// once its value is known to fit, so an overflow leaves it as it was.
void SetWireLength(field::FieldState& state, platform::Extended length);
void SetChargeDensity(field::FieldState& state, platform::Extended densityInBoxUnits);

// The axes, the wire and the arrows for the record's wire. Errors propagate
// as platform errors, with everything drawn before them left in place.
void DrawPicture(platform::Canvas& canvas, const DrawingBounds& bounds, field::FieldState& state);

} // namespace plot
