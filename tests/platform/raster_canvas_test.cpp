#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>

#include "platform/raster_canvas.h"

using namespace platform;

namespace {

using PixelSet = std::set<std::pair<int, int>>;

PixelSet Painted(const RasterCanvas& canvas) {
    PixelSet painted;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if (canvas.PixelAt(x, y) != kWhite)
                painted.insert({x, y});
    return painted;
}

PixelSet Line(int x1, int y1, int x2, int y2) {
    RasterCanvas canvas(20, 20);
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
    return Painted(canvas);
}

} // namespace

// One pixel per step of the longer axis, first pixel in, last pixel out; a
// line through the exact middle of two pixels takes the upper (shallow
// lines) or the left one (steep lines).
TEST(RasterLine, DiamondConvention) {
    EXPECT_EQ(Line(2, 2, 6, 2), (PixelSet{{2, 2}, {3, 2}, {4, 2}, {5, 2}}));
    EXPECT_EQ(Line(6, 2, 2, 2), (PixelSet{{6, 2}, {5, 2}, {4, 2}, {3, 2}}));
    EXPECT_EQ(Line(1, 1, 4, 4), (PixelSet{{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(Line(0, 0, 4, 2), (PixelSet{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));   // ties at x = 1, 3 go up
    EXPECT_EQ(Line(4, 2, 0, 0), (PixelSet{{4, 2}, {3, 1}, {2, 1}, {1, 0}}));
    EXPECT_EQ(Line(0, 0, 2, 4), (PixelSet{{0, 0}, {0, 1}, {1, 2}, {1, 3}}));   // ties at y = 1, 3 go left
    EXPECT_EQ(Line(5, 5, 5, 5), PixelSet{});
}

// Widths 0 and 1 are the one-pixel pen; a wider one paints a square of its
// width around each pixel of that line, also from a line just off the image.
TEST(RasterLine, PenWidth) {
    const auto wide = [](int width, int x1, int y1, int x2, int y2) {
        RasterCanvas canvas(20, 20);
        canvas.SetPenWidth(width);
        canvas.MoveTo(x1, y1);
        canvas.LineTo(x2, y2);
        return Painted(canvas);
    };
    EXPECT_EQ(wide(0, 2, 2, 6, 2), Line(2, 2, 6, 2));
    EXPECT_EQ(wide(1, 0, 0, 4, 2), Line(0, 0, 4, 2));
    EXPECT_EQ(wide(3, 2, 5, 4, 5), (PixelSet{{1, 4}, {2, 4}, {3, 4}, {4, 4}, {1, 5}, {2, 5}, {3, 5}, {4, 5},
                                              {1, 6}, {2, 6}, {3, 6}, {4, 6}}));
    EXPECT_EQ(wide(2, 3, -1, 3, 1), (PixelSet{{3, 0}, {4, 0}, {3, 1}, {4, 1}}));
}

TEST(RasterLine, DropsWhatFallsOutsideTheImage) {
    EXPECT_EQ(Line(-5, 3, 3, 3), (PixelSet{{0, 3}, {1, 3}, {2, 3}}));
    EXPECT_EQ(Line(3, 25, 3, 17), (PixelSet{{3, 19}, {3, 18}}));
    RasterCanvas canvas(20, 20);
    canvas.MoveTo(INT_MIN, INT_MIN);  // clamped arrow ends far off the window
    canvas.LineTo(INT_MAX, INT_MAX);
    canvas.MoveTo(INT_MAX, 10);
    canvas.LineTo(INT_MIN, 10);
    EXPECT_EQ(Painted(canvas).size(), 20u + 20u - 1u);  // the diagonal and row 10 share (10, 10)
}

TEST(RasterRectangle, OutlineAndFillCoverTheHalfOpenBox) {
    struct Box {
        int x1, y1, x2, y2;
    };
    // Inside, partly and far outside the image, and boxes one pixel wide or
    // high (all outline).
    for (const Box box : {Box{2, 3, 6, 8}, Box{-3, -2, 4, 5}, Box{15, 12, 40, 30}, Box{INT_MIN, INT_MIN, INT_MAX, INT_MAX},
                          Box{4, 4, 5, 9}, Box{1, 6, 9, 7}, Box{7, 1, 9, 3}}) {
        RasterCanvas canvas(20, 20);
        canvas.SetPenColor(kBlack);
        canvas.SetBrushColor(kBlue);
        canvas.Rectangle(box.x1, box.y1, box.x2, box.y2);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const bool inside = x >= box.x1 && x < box.x2 && y >= box.y1 && y < box.y2;
                const bool edge = x == box.x1 || x == box.x2 - 1 || y == box.y1 || y == box.y2 - 1;
                ASSERT_EQ(canvas.PixelAt(x, y), !inside ? kWhite : edge ? kBlack : kBlue)
                    << box.x1 << "," << box.y1 << "," << box.x2 << "," << box.y2 << " at " << x << "," << y;
            }
    }
    RasterCanvas empty(20, 20);
    empty.Rectangle(5, 3, 5, 8);  // no width
    empty.Rectangle(-30, -30, 0, 40);
    EXPECT_EQ(Painted(empty), PixelSet{});
}
