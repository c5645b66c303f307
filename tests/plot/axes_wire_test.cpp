/*
 * Checks the wire bar and the axes twice: recorded draw calls pin coordinates and colours, and a
 * raster image shows which pixels result. Both work at 20 pixels per metre with the origin at
 * pixel (370, 200). Rectangles and lines leave out their far end, so a recorded 410 means a last
 * painted pixel of 409.
 */
#include "platform/raster_canvas.h"
#include "plot/plot.h"
#include "plot_fixture.h"

using quelvane_test::CanvasRectangle;
using platform::kBlack;
using platform::kBlue;
using platform::kWhite;

TEST_F(PlotTest, WireBarCorners) {
    struct Row { float length; int x1, x2; };
    const Row rows[] = {
        {4, 330, 410}, {2, 350, 390}, {10, 270, 470},
        {0.1f, 368, 371},  // 20 x single(-0.05) + 370 falls just below 369
        {20, 170, 570}, {25, 120, 620},
        {0, 370, 370},     // no width: nothing painted
    };
    for (const Row& r : rows) {
        FieldState.WireLength = r.length;
        quelvane_test::RecordingCanvas canvas;
        plot::DrawWire(canvas, FieldState);
        ASSERT_EQ(canvas.rectangles.size(), 1u);
        // Half the length lies on each side of x = 370: length 4 gives 370 - 40 = 330 and 370 + 40
        // = 410.
        EXPECT_EQ(canvas.rectangles[0], (CanvasRectangle{r.x1, 195, r.x2, 204, kBlue, kBlue})) << r.length;
        // The pen must be black again after the bar, or later lines would come out blue; the brush
        // stays blue.
        EXPECT_EQ(canvas.penColor, kBlack);
        EXPECT_EQ(canvas.brushColor, kBlue);
        EXPECT_EQ(FieldState.WireLength, r.length);
    }
}

TEST_F(PlotTest, AxesAndTickMarks) {
    quelvane_test::RecordingCanvas canvas;
    plot::DrawAxes(canvas, {});
    // Order counts in this comparison: axes, then bottom, top, right and left ticks, 5 m off
    // centre and pointing inward.
    const std::vector<quelvane_test::CanvasLine> expected = {
        {170, 200, 570, 200, 1, kBlack}, {370, 0, 370, 400, 1, kBlack},
        {270, 400, 270, 393, 1, kBlack}, {470, 400, 470, 393, 1, kBlack},
        {270, 0, 270, 7, 1, kBlack},     {470, 0, 470, 7, 1, kBlack},
        {570, 300, 563, 300, 1, kBlack}, {570, 100, 563, 100, 1, kBlack},
        {170, 300, 177, 300, 1, kBlack}, {170, 100, 177, 100, 1, kBlack},
    };
    EXPECT_EQ(canvas.lines, expected);
}

TEST_F(PlotTest, WireCoversAxisOnTheRaster) {
    platform::RasterCanvas canvas(603, 432);
    SetDefaultWire();
    // Axes go first; drawn after the bar, they would cut black lines through it.
    plot::DrawAxes(canvas, {});
    plot::DrawWire(canvas, FieldState);
    for (int x = 160; x <= 580; ++x) {
        const bool onBar = x >= 330 && x <= 409;
        const bool onAxis = x >= 170 && x <= 569;
        EXPECT_EQ(canvas.PixelAt(x, 200), onBar ? kBlue : onAxis ? kBlack : kWhite) << x;
    }
    for (int y = 0; y <= 401; ++y) {
        const bool onBar = y >= 195 && y <= 203;
        EXPECT_EQ(canvas.PixelAt(370, y), onBar ? kBlue : y <= 399 ? kBlack : kWhite) << y;
    }
    EXPECT_EQ(canvas.PixelAt(330, 195), kBlue);
    EXPECT_EQ(canvas.PixelAt(409, 203), kBlue);
    // Row 199, because on row 200 the black axis continues past the bar.
    EXPECT_EQ(canvas.PixelAt(410, 199), kWhite);
    EXPECT_EQ(canvas.PixelAt(350, 194), kWhite);
    EXPECT_EQ(canvas.PixelAt(350, 204), kWhite);
}
