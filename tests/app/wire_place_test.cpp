// Where a pixel of the drawing area lies against the wire: on it, at its
// end (its last pixel on a side), or off it, for wires whose ends fall on a
// pixel's point, between two, on the middle and outside the area.
#include "app/internal/wire_place.h"

#include <gtest/gtest.h>

namespace {

using app::WirePlace;

struct PlaceCase {
    float length;
    int X, Y;
    WirePlace place;
};

TEST(WirePlace, SaysOnOffAndTheEndPixelForEachWire) {
    const PlaceCase cases[] = {
        // 4 m: the ends at x = -2 and 2 m, on the points of pixels 160 and 240.
        {4, 200, 200, WirePlace::On},
        {4, 160, 200, WirePlace::End},
        {4, 240, 200, WirePlace::End},
        {4, 239, 200, WirePlace::On},
        {4, 241, 200, WirePlace::Off},
        {4, 159, 200, WirePlace::Off},
        {4, 200, 199, WirePlace::Off},
        {4, 200, 201, WirePlace::Off},
        // 4.02 m: the end at 2.01 m lies between pixels 240 and 241.
        {4.02f, 240, 200, WirePlace::End},
        {4.02f, 241, 200, WirePlace::Off},
        {4.02f, 160, 200, WirePlace::End},
        // A wire without length is its middle point alone: the end on both
        // sides.
        {0, 200, 200, WirePlace::End},
        {0, 201, 200, WirePlace::Off},
        {0, 199, 200, WirePlace::Off},
        // 30 m: its ends lie beyond the area, whose edge pixels are on it.
        {30, 399, 200, WirePlace::On},
        {30, 0, 200, WirePlace::On},
        {30, 0, 0, WirePlace::Off},
    };
    for (const PlaceCase& c : cases)
        EXPECT_EQ(app::WirePlaceOf(c.length, c.X, c.Y), c.place) << c.length << " m at " << c.X << "," << c.Y;
}

} // namespace
