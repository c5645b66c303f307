#pragma once
// Where a pixel of the drawing area lies against the wire: what a probe
// there finds, and what the probe cursor says as it moves.

namespace app {

enum class WirePlace {
    Off,  // off the wire: the field has a value there
    On,   // on the wire between its ends, where the field has none
    End,  // on the wire's last pixel on its side: the next one outward is off it
};

// Where the probe point of the pixel (X, Y) of the drawing area lies against
// a wire of `length` m. On the wire is the points' matter (field::OnTheWire,
// to the bit of the probe point); the end is the pixels': the wire's end
// point itself lies between two pixels' points unless its half-length is a
// whole number of pixels.
WirePlace WirePlaceOf(float length, int X, int Y);

} // namespace app
