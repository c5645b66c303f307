// The lines at every length a wire can have, from far below a pixel to the
// longest a float holds: each equipotential where its potential is, and
// what the view shows of the lines (the program says it in words:
// tests/app/explore_record_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "lesson/lines.h"
#include "lesson/potential.h"

namespace {

using lesson::LinesView;
using lesson::Point;

struct Length {
    float metres;
    LinesView view;
};
const Length kLengths[] = {
    {1e-30f, LinesView::Radial},   {1e-3f, LinesView::Radial},    {4, LinesView::Conics},
    {100, LinesView::Conics},      {6000, LinesView::Parallel},   {600000, LinesView::Parallel},
    {1e7f, LinesView::Parallel},   {1e8f, LinesView::Parallel},   {1e9f, LinesView::Parallel},
    {1e20f, LinesView::Parallel},  {3e38f, LinesView::Parallel},
};
constexpr float kDensity = 2e-10f;

bool InView(const Point& p) {
    return std::fabs(p.x) <= lesson::kViewHalfWidth && std::fabs(p.y) <= lesson::kViewHalfWidth;
}

// w = r1 + r2 - L at p, each distance's excess over its run along the axis
// taken without cancellation (y^2 / (r + along) where that run is
// positive).
double Excess(const lesson::Wire& wire, const Point& p) {
    const double c = wire.length / 2.0;
    const auto excess = [&p](double along) {
        const double r = std::hypot(along, p.y);
        return along > 0 ? p.y * p.y / (r + along) : r - along;
    };
    return excess(p.x + c) + excess(c - p.x);
}

// Each equipotential is the ellipse of one excess w: at every point w to a
// billionth of itself, or r1 + r2 to a few units in its last place where the
// points lie so far out that their coordinates' digits cannot hold w (the
// ellipses of a long wire reach its ends). In view its potential is its
// label's, and wherever the potential varies across the view by more than
// one step between labels, at least two show there.
TEST(EveryLength, EquipotentialsLieWhereTheirPotentialIs) {
    for (const Length& length : kLengths) {
        const lesson::Wire wire{length.metres, kDensity};
        SCOPED_TRACE(::testing::Message() << length.metres << " m");
        const lesson::Lines lines = lesson::LinesOf(wire);
        ASSERT_GE(lines.equipotentials.size(), 2u);
        int inView = 0;
        for (const lesson::Equipotential& line : lines.equipotentials) {
            const double w = Excess(wire, line.points.front());
            bool shows = false;
            for (const Point& p : line.points) {
                const double digits = 16 * std::numeric_limits<double>::epsilon() * (std::fabs(p.x) + std::fabs(p.y));
                ASSERT_NEAR(Excess(wire, p), w, 1e-9 * w + digits) << line.volts << " V at " << p.x << ", " << p.y;
                if (!InView(p))
                    continue;
                shows = true;
                ASSERT_NEAR(*lesson::Potential(wire, p.x, p.y) / line.volts, 1, 0.001) << line.volts << " V";
            }
            inView += shows;
        }
        double least = std::numeric_limits<double>::infinity(), most = 0;
        for (double x = -10; x <= 10; x += 0.5)
            for (double y = -10; y <= 10; y += 0.5)
                if (lesson::DistanceToWire(wire, x, y) >= 0.25) {
                    least = std::min(least, *lesson::Potential(wire, x, y));
                    most = std::max(most, *lesson::Potential(wire, x, y));
                }
        const double step = lines.equipotentials[1].volts - lines.equipotentials[0].volts;
        if (most - least > step) {
            EXPECT_GE(inView, 2);
        }
    }
}

// How far the in-view points of the lines lie from the shapes the view may
// show them as: straight lines across and along the wire, or rays from its
// middle and circles round it.
struct Departures {
    double fromParallel = 0, fromRadial = 0;
};
Departures DeparturesOf(const lesson::Lines& lines) {
    Departures most;
    for (const std::vector<Point>& line : lines.fieldLines) {
        const Point start = line.front(), end = line.back();
        const double reach = std::hypot(end.x, end.y);
        for (const Point& p : line) {
            if (!InView(p))
                continue;
            most.fromParallel = std::max(most.fromParallel, std::fabs(p.x - start.x));
            most.fromRadial = std::max(most.fromRadial, std::fabs(p.x * end.y - p.y * end.x) / reach);
        }
    }
    for (const lesson::Equipotential& line : lines.equipotentials) {
        // Across the wire's line the ellipse's halves mirror each other: the
        // upper half's height and every point's distance from the middle.
        double low = std::numeric_limits<double>::infinity(), high = 0;
        double nearest = std::numeric_limits<double>::infinity(), farthest = 0;
        for (const Point& p : line.points) {
            if (!InView(p))
                continue;
            if (p.y > 0) {
                low = std::min(low, p.y);
                high = std::max(high, p.y);
            }
            nearest = std::min(nearest, std::hypot(p.x, p.y));
            farthest = std::max(farthest, std::hypot(p.x, p.y));
        }
        if (high > 0)
            most.fromParallel = std::max(most.fromParallel, high - low);
        if (farthest > 0)
            most.fromRadial = std::max(most.fromRadial, farthest - nearest);
    }
    return most;
}

// The view is told by what it shows: field lines and equipotentials within
// a pixel of straight lines across and along the wire (Parallel), or of rays
// from its middle and circles (Radial), or else visibly bent (Conics).
TEST(EveryLength, TheViewIsWhatTheLinesShow) {
    for (const Length& length : kLengths) {
        SCOPED_TRACE(::testing::Message() << length.metres << " m");
        const lesson::Lines lines = lesson::LinesOf({length.metres, kDensity});
        EXPECT_EQ(lines.view, length.view);
        const Departures departures = DeparturesOf(lines);
        EXPECT_EQ(departures.fromParallel <= lesson::kPixel, length.view == LinesView::Parallel)
            << departures.fromParallel;
        EXPECT_EQ(departures.fromRadial <= lesson::kPixel, length.view == LinesView::Radial)
            << departures.fromRadial;
    }
    EXPECT_DOUBLE_EQ(lesson::LinesOf({1e-30f, kDensity}).equipotentials.front().volts, 1e-30);
}

// Round a wire far shorter than a pixel the field lines are rays from its
// middle: each runs out of view, and no two neighbours are a third of a
// right angle apart.
TEST(EveryLength, RoundAVeryShortWireTheFieldLinesRunOutEveryWay) {
    for (const float metres : {1e-30f, 1e-3f}) {
        SCOPED_TRACE(::testing::Message() << metres << " m");
        const lesson::Lines lines = lesson::LinesOf({metres, kDensity});
        std::vector<double> directions;
        for (const std::vector<Point>& line : lines.fieldLines) {
            EXPECT_FALSE(InView(line.back()));
            directions.push_back(std::atan2(line.back().y, line.back().x));
        }
        ASSERT_GE(directions.size(), 16u);
        std::sort(directions.begin(), directions.end());
        double widest = directions.front() + 2 * std::numbers::pi - directions.back();
        for (std::size_t i = 1; i < directions.size(); ++i)
            widest = std::max(widest, directions[i] - directions[i - 1]);
        EXPECT_LT(widest, std::numbers::pi / 6);
    }
}

} // namespace
