#pragma once
// Metres <-> window pixels: 20 pixels per metre, origin at window pixel
// (370, 200), y upward in metres and downward in pixels.

#include "platform/canvas.h"
#include "platform/extended.h"

namespace plot {

// The probe's scale and origin in pixels of the drawing area: 20 to the
// metre, the origin at (200, 200).
inline constexpr int kPixelsPerMetre = 20;
inline constexpr int kProbeOrigin = 200;

// trunc(20 x + 370) and trunc(-20 y + 200), formed in extended precision.
// A value beyond the 32-bit range is clamped to it.
int ToPixelX(float x);
int ToPixelY(float y);

// (px - 370) * 0.05 and -(py - 200) * 0.05, rounded to single precision.
float ToMetresX(int px);
float ToMetresY(int py);

// The field point of a press at (X, Y) in the drawing area, counted from its
// top-left corner: (X - 200) * 0.05 and -(Y - 200) * 0.05 m. Unlike ToMetresY
// the probe negates the floating difference, so its row 200 reads y = -0.
struct MetrePoint {
    float x, y;
};
MetrePoint ProbePoint(int X, int Y);

// The inverse for a point typed in metres: the pixel of the drawing area
// whose probe point lies nearest, 200 + x / 0.05 and 200 - y / 0.05 to the
// nearest whole number (halves away from zero), held to 0..399. Any
// extended value, infinities included.
int NearestProbeColumn(platform::Extended x);
int NearestProbeRow(platform::Extended y);

// Moves to (x1, y1) and draws a line with the current pen to (x2, y2).
void DrawLine(platform::Canvas& canvas, int x1, int y1, int x2, int y2);

// Left, top, width and height of the drawing area in window pixels; by
// default the drawing area itself, Shape1.
struct DrawingBounds {
    int Left = 170;
    int Top = 0;
    int Width = 400;
    int Height = 400;
    bool operator==(const DrawingBounds&) const = default;
};

} // namespace plot
