/*
 * Tells whether a pixel is off the wire, on it or at its end by testing the pixel's probe point,
 * then that of its outward neighbour.
 */
#include "app/internal/wire_place.h"

#include "field/exact_field.h"
#include "plot/coordinates.h"

namespace app {

namespace {

bool OnTheWire(float length, int X, int Y) {
    const plot::MetrePoint point = plot::ProbePoint(X, Y);
    return field::OnTheWire(length, point.x, point.y);
}

} // namespace

WirePlace WirePlaceOf(float length, int X, int Y) {
    if (!OnTheWire(length, X, Y))
        return WirePlace::Off;
    // Zero takes the +1 step, as positive x does.
    const int outward = plot::ProbePoint(X, Y).x < 0.0f ? -1 : 1;
    return OnTheWire(length, X + outward, Y) ? WirePlace::On : WirePlace::End;
}

} // namespace app
