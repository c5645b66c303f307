#include <cmath>
#include <set>

#include "platform/errors.h"
#include "plot/plot.h"
#include "plot_fixture.h"

using quelvane_test::CanvasLine;
using platform::kBlack;

namespace {

struct Segment {
    int x1, y1, x2, y2;
};

struct ArrowCase {
    const char* name;
    int x1, y1, x2, y2;
    float w;
    int penWidth;                   // during the arrow
    std::vector<Segment> lines;     // in drawing order
};

class Arrow : public PlotTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(Arrow, DrawsShaftThenBothHeadStrokes) {
    const ArrowCase& c = GetParam();
    quelvane_test::RecordingCanvas canvas;
    plot::DrawArrow(canvas, c.x1, c.y1, c.x2, c.y2, c.w);
    std::vector<CanvasLine> expected;
    for (const Segment& s : c.lines)
        expected.push_back({s.x1, s.y1, s.x2, s.y2, c.penWidth, kBlack});
    EXPECT_EQ(canvas.lines, expected);
    EXPECT_EQ(canvas.calls.front(), "PenWidth " + std::to_string(c.penWidth));
    EXPECT_EQ(canvas.calls.back(), "PenWidth 1");
}

const float kNearest005 = 0.05f;  // 0.0500000007, just above the double 0.05

INSTANTIATE_TEST_SUITE_P(
    Glyph, Arrow,
    ::testing::Values(
        // The head ends truncate unequally: 203.64 -> 203 below, 196.36 -> 196 above.
        ArrowCase{"right", 430, 200, 458, 200, 0.576000094f, 0,
                  {{430, 200, 458, 200}, {458, 200, 447, 203}, {458, 200, 447, 196}}},
        ArrowCase{"down_left", 310, 220, 291, 229, 0.417288929f, 0,
                  {{310, 220, 291, 229}, {291, 229, 297, 223}, {291, 229, 299, 227}}},
        ArrowCase{"capped_head", 387, 189, 399, 140, 1.22493672f, 1,
                  {{387, 189, 399, 140}, {399, 140, 400, 159}, {399, 140, 388, 156}}},
        ArrowCase{"tiny", 470, 100, 471, 97, 0.0586453006f, 0,
                  {{470, 100, 471, 97}, {471, 97, 471, 98}, {471, 97, 470, 97}}},
        ArrowCase{"below_threshold", 570, 0, 570, 0, 0.0144703686f, 0, {}},
        // Vertical shafts are nudged by 1e-6 m to keep the slope finite.
        ArrowCase{"up", 370, 200, 370, 140, 0.5f, 0,
                  {{370, 200, 370, 140}, {370, 140, 373, 149}, {370, 140, 366, 149}}},
        ArrowCase{"down", 370, 140, 370, 200, 0.5f, 0,
                  {{370, 140, 370, 200}, {370, 200, 366, 190}, {370, 200, 373, 190}}},
        ArrowCase{"left", 400, 300, 340, 300, 0.5f, 0,
                  {{400, 300, 340, 300}, {340, 300, 349, 296}, {340, 300, 349, 303}}},
        ArrowCase{"head_above_one", 400, 300, 460, 300, 2.5f, 1,
                  {{400, 300, 460, 300}, {460, 300, 441, 306}, {460, 300, 441, 293}}},
        ArrowCase{"zero_length", 300, 100, 300, 100, 0.5f, 0,
                  {{300, 100, 300, 100}, {300, 100, 290, 103}, {300, 100, 290, 96}}},
        ArrowCase{"zero_length_small", 300, 100, 300, 100, 0.04f, 0, {}},
        ArrowCase{"threshold_drawn", 430, 200, 458, 200, kNearest005, 0,
                  {{430, 200, 458, 200}, {458, 200, 457, 200}, {458, 200, 457, 199}}},
        ArrowCase{"threshold_not_drawn", 430, 200, 458, 200, std::nextafter(kNearest005, 0.0f), 0, {}}),
    [](const auto& info) { return info.param.name; });

// Field and start/end pixels of the default grid at a few points, in walk order.
struct GridRow {
    int x, y;              // grid point, metres
    Segment shaft;         // start and end pixels
    bool drawn;
};

class DefaultGrid : public PlotTest {
protected:
    void SetUp() override {
        PlotTest::SetUp();
        SetDefaultWire();
        quelvane_test::DrawGrid(canvas, FieldState);
        arrows = SplitIntoArrows(canvas);
        // Walk order: bottom row first, left to right; the wire's own points skipped.
        for (int y = -10; y <= 10; ++y)
            for (int x = -10; x <= 10; ++x)
                if (!(y == 0 && std::abs(x) <= 2))
                    points.push_back({x, y});
    }
    const RecordedArrow& At(int x, int y) const {
        for (std::size_t i = 0; i < points.size(); ++i)
            if (points[i] == std::pair{x, y})
                return arrows.at(i);
        throw std::out_of_range("not a computed grid point");
    }
    static bool DrawnRow(int x, int y) {
        const int reach[] = {7, 7, 7, 7, 6, 5, 4, 2};  // |x| limit of drawn arrows for |y| = 0..7
        const int ay = std::abs(y);
        if (ay > 7 || std::abs(x) > reach[ay])
            return false;
        return !(y == 0 && std::abs(x) < 3);
    }

    quelvane_test::RecordingCanvas canvas;
    std::vector<RecordedArrow> arrows;
    std::vector<std::pair<int, int>> points;
};

TEST_F(DefaultGrid, WalksEveryPointOffTheWireAndDrawsTheStrongOnes) {
    ASSERT_EQ(points.size(), 436u);
    ASSERT_EQ(arrows.size(), 436u);
    int drawn = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto [x, y] = points[i];
        const bool isDrawn = !arrows[i].lines.empty();
        EXPECT_EQ(isDrawn, DrawnRow(x, y)) << x << "," << y;
        drawn += isDrawn;
    }
    EXPECT_EQ(drawn, 176);
}

TEST_F(DefaultGrid, KnownArrows) {
    const GridRow rows[] = {
        {3, 0, {430, 200, 458, 200}, true},
        {-3, -1, {310, 220, 291, 229}, true},
        {1, 1, {387, 189, 399, 140}, true},     // shortened and shifted toward the wire
        {-2, -1, {336, 212, 313, 241}, true},   // the same, left of the centre
        {5, 5, {470, 100, 471, 97}, true},
        {0, 1, {370, 190, 369, 136}, true},     // centre column leans one pixel left
    };
    for (const GridRow& r : rows) {
        const RecordedArrow& arrow = At(r.x, r.y);
        ASSERT_EQ(arrow.lines.size(), 3u) << r.x << "," << r.y;
        const CanvasLine& shaft = arrow.lines[0];
        EXPECT_EQ(shaft.x1, r.shaft.x1) << r.x << "," << r.y;
        EXPECT_EQ(shaft.y1, r.shaft.y1) << r.x << "," << r.y;
        EXPECT_EQ(shaft.x2, r.shaft.x2) << r.x << "," << r.y;
        EXPECT_EQ(shaft.y2, r.shaft.y2) << r.x << "," << r.y;
    }
    EXPECT_TRUE(At(8, 0).lines.empty());
    EXPECT_TRUE(At(10, 10).lines.empty());
    EXPECT_EQ(At(1, 1).penWidth, 1);  // head size 1.22 is capped
    // (0, -1) starts half a metre toward the wire too.
    EXPECT_EQ(At(0, -1).lines.at(0).y1, 210);
    EXPECT_EQ(At(0, -1).lines.at(0).x1, 370);
}

TEST_F(DefaultGrid, OnlyTheTenPointsBesideTheWireStartOffTheirGridPixel) {
    std::set<std::pair<int, int>> shifted;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (arrows[i].lines.empty())
            continue;
        const auto [x, y] = points[i];
        const CanvasLine& shaft = arrows[i].lines[0];
        if (shaft.x1 != 370 + 20 * x || shaft.y1 != 200 - 20 * y)
            shifted.insert({x, y});
    }
    std::set<std::pair<int, int>> beside;
    for (int x = -2; x <= 2; ++x) {
        beside.insert({x, 1});
        beside.insert({x, -1});
    }
    EXPECT_EQ(shifted, beside);
}

TEST_F(PlotTest, CentreColumnLeansLeft) {
    SetDefaultWire();
    quelvane_test::RecordingCanvas canvas;
    quelvane_test::DrawGrid(canvas, FieldState);
    for (const RecordedArrow& arrow : SplitIntoArrows(canvas)) {
        if (arrow.lines.empty() || arrow.lines[0].x1 != 370)
            continue;
        EXPECT_EQ(arrow.lines[0].x2, 369) << arrow.lines[0].y1;
    }
}

// Mended: a zero field used to fault in the shift (0/0) and stop the plot.
TEST_F(PlotTest, ZeroDensityOrLengthDrawsNoArrowsAndNoFault) {
    const std::pair<float, float> wires[] = {{4, 0}, {0, 2e-10f}, {25, 0}};
    for (auto [length, density] : wires) {
        FieldState.WireLength = length;
        FieldState.ChargeDensity = density;
        quelvane_test::RecordingCanvas canvas;
        ASSERT_NO_THROW(quelvane_test::DrawGrid(canvas, FieldState)) << length << " " << density;
        EXPECT_TRUE(canvas.lines.empty());
        EXPECT_EQ(SplitIntoArrows(canvas).size(), plot::GridQueries(FieldState).size());  // every point walked
    }
}

// Mended: a field with no x component used to divide by zero.
TEST(FieldDirection, TurnsIntoTheRightHalfPlaneWithoutFaulting) {
    const float halfPi = 0x1.921fb6p+0f;  // pi/2 to the nearest float
    EXPECT_EQ(plot::FieldDirection(0.0f, 3.0f), halfPi);
    EXPECT_EQ(plot::FieldDirection(0.0f, -3.0f), -halfPi);
    EXPECT_EQ(plot::FieldDirection(0.0f, 0.0f), std::nullopt);
    EXPECT_EQ(plot::FieldDirection(-1.0f, -1.0f), halfPi / 2);
    // atan(v) is v itself this close to zero.
    EXPECT_EQ(plot::FieldDirection(-2.0f, 1e-30f), -1e-30f / 2);
}

// Skip and shift follow the columns the wire covers.
TEST_F(PlotTest, WireLengthDecidesTheSkippedPoints) {
    const std::pair<float, std::size_t> rows[] = {{4, 436}, {3.9f, 438}, {20, 420}, {25, 420}};
    for (auto [length, computed] : rows) {
        FieldState.WireLength = length;
        FieldState.ChargeDensity = 2e-10f;
        quelvane_test::RecordingCanvas canvas;
        ASSERT_NO_THROW(quelvane_test::DrawGrid(canvas, FieldState));
        EXPECT_EQ(SplitIntoArrows(canvas).size(), computed) << length;
    }
}

TEST_F(PlotTest, FaultStopsTheWalkKeepingWhatWasDrawn) {
    // Far points stay within the single range, points near the wire do not.
    FieldState.WireLength = 4;
    FieldState.ChargeDensity = 1e27f;
    quelvane_test::RecordingCanvas canvas;
    EXPECT_THROW(quelvane_test::DrawGrid(canvas, FieldState), platform::EOverflow);
    EXPECT_FALSE(canvas.lines.empty());
    EXPECT_LT(SplitIntoArrows(canvas).size(), plot::GridQueries(FieldState).size());
}

} // namespace
