/*
 * Pins the conversion between metres and drawing pixels in both directions, at 20 pixels a metre
 * with the origin at column 370, row 200, and y growing upward. Metres to pixels truncates and
 * clamps, while the way back yields a single-precision value, so a round trip need not return the
 * same pixel. The last test checks which pixels a line paints on a raster.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/raster_canvas.h"
#include "plot/coordinates.h"

using namespace plot;

TEST(PixelMapping, MetresToPixels) {
    struct Row { float metres; int pixel; };
    const Row columns[] = {
        {-10, 170}, {10, 570}, {0, 370},
        {-0.049f, 369},     // 370 - 0.98 truncates to 369
        {-18.525f, 0},      // 370 - 370.5 = -0.5 truncates toward zero: 0, not -1
        {1e30f, INT_MAX},   // far off the window: clamped, not wrapped
        {-1e30f, INT_MIN},
    };
    for (const Row& r : columns)
        EXPECT_EQ(ToPixelX(r.metres), r.pixel) << r.metres;
    const Row rows[] = {
        {10, 0}, {-10, 400}, {0, 200},
        {0.049f, 199},      // 200 - 0.98 truncates to 199
        {1e30f, INT_MIN},
        {-1e30f, INT_MAX},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ToPixelY(r.metres), r.pixel) << r.metres;
}

TEST(PixelMapping, RoundTripLosesAPixelOnSomeColumnsAndRows) {
    EXPECT_EQ(ToPixelX(ToMetresX(371)), 371);
    // Single precision stores -0.05 slightly too large in magnitude, so 370 - 1.00000001 falls
    // just short of 369 and truncates to 368; at 371 the same excess is cut away.
    EXPECT_EQ(ToPixelX(ToMetresX(369)), 368);
    EXPECT_EQ(ToPixelY(ToMetresY(201)), 201);
    EXPECT_EQ(ToPixelY(ToMetresY(199)), 198);
    int columnsLess = 0, rowsLess = 0;
    for (int p = 0; p <= 400; ++p) {
        const int dx = ToPixelX(ToMetresX(p + 170)) - (p + 170);
        const int dy = ToPixelY(ToMetresY(p)) - p;
        ASSERT_TRUE(dx == 0 || dx == -1) << p;
        ASSERT_TRUE(dy == 0 || dy == -1) << p;
        columnsLess += dx == -1;
        rowsLess += dy == -1;
    }
    EXPECT_EQ(columnsLess, 160);
    EXPECT_EQ(rowsLess, 160);
}

TEST(PixelMapping, PixelsToMetres) {
    EXPECT_EQ(ToMetresX(370), 0.0f);
    EXPECT_EQ(ToMetresX(170), -10.0f);
    EXPECT_EQ(ToMetresY(0), 10.0f);
    EXPECT_EQ(ToMetresY(399), -9.95f);
    // Equality cannot tell -0 from 0, so the sign is asked for separately.
    EXPECT_FALSE(std::signbit(ToMetresY(200)));
    // Extreme pixels stay defined.
    EXPECT_LT(ToMetresX(INT_MIN), -1e8f);
    EXPECT_GT(ToMetresY(INT_MIN), 1e8f);
}

TEST(DrawLineOnRaster, PaintsFirstPixelNotLast) {
    platform::RasterCanvas canvas(603, 432);
    DrawLine(canvas, 270, 400, 270, 393);
    for (int y = 390; y <= 402; ++y)
        EXPECT_EQ(canvas.PixelAt(270, y), (y >= 394 && y <= 400) ? platform::kBlack : platform::kWhite) << y;
    platform::RasterCanvas empty(20, 20);
    // The first pixel is also the last, which is left out, so nothing is painted.
    DrawLine(empty, 5, 5, 5, 5);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(empty.PixelAt(x, y), platform::kWhite);
}
