// Field lines and equipotentials: where they lie, and which are drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "lesson/lines.h"
#include "lesson/potential.h"

namespace {

constexpr double kHalfPixel = 0.025;  // m

struct Ends {
    double r1, r2;
};
Ends DistancesToEnds(const lesson::Wire& wire, const lesson::Point& p) {
    const double c = wire.length / 2.0;
    return {std::hypot(p.x + c, p.y), std::hypot(p.x - c, p.y)};
}

bool InView(const lesson::Point& p) {
    return std::fabs(p.x) <= lesson::kViewHalfWidth && std::fabs(p.y) <= lesson::kViewHalfWidth;
}

const lesson::Wire kWires[] = {{4, 2e-10f}, {0.1f, 2e-10f}, {20, 3e-10f}, {100.5f, 2e-10f}, {6000, 2e-10f}};

// Every equipotential is an ellipse with the ends as foci (r1 + r2 the same
// at each of its points) at the potential it is labelled with; every field
// line a hyperbola (r1 - r2 the same), both within half a pixel.
TEST(Lines, EquipotentialsAndFieldLinesAreTheConfocalConics) {
    for (const lesson::Wire& wire : kWires) {
        SCOPED_TRACE(::testing::Message() << wire.length << " m");
        const lesson::Lines lines = lesson::LinesOf(wire);
        for (const lesson::Equipotential& line : lines.equipotentials) {
            const Ends first = DistancesToEnds(wire, line.points.front());
            int inView = 0;
            for (const lesson::Point& p : line.points) {
                const Ends ends = DistancesToEnds(wire, p);
                ASSERT_NEAR(ends.r1 + ends.r2, first.r1 + first.r2, kHalfPixel) << line.volts << " V";
                if (!InView(p))
                    continue;
                ++inView;
                ASSERT_NEAR(*lesson::Potential(wire, p.x, p.y) / line.volts, 1, 0.005) << line.volts << " V";
            }
            EXPECT_GT(inView, 0) << line.volts << " V is in view";
        }
        for (const std::vector<lesson::Point>& line : lines.fieldLines) {
            const Ends first = DistancesToEnds(wire, line.front());
            for (const lesson::Point& p : line) {
                const Ends ends = DistancesToEnds(wire, p);
                ASSERT_NEAR(ends.r1 - ends.r2, first.r1 - first.r2, kHalfPixel);
            }
            EXPECT_FALSE(InView(line.back())) << "runs out of view";
        }
    }
}

// About eight equipotentials in view, at multiples of one round step, and
// field lines at equal steps along the wire: as many from each half.
TEST(Lines, RoundPotentialsAndEvenlySpacedFieldLines) {
    for (const lesson::Wire& wire : kWires) {
        SCOPED_TRACE(::testing::Message() << wire.length << " m");
        const lesson::Lines lines = lesson::LinesOf(wire);
        EXPECT_NE(lines.view, lesson::LinesView::None);
        EXPECT_GE(lines.equipotentials.size(), 6u);
        EXPECT_LE(lines.equipotentials.size(), 10u);
        const double step = lines.equipotentials[1].volts - lines.equipotentials[0].volts;
        const double mantissa = step / std::pow(10, std::floor(std::log10(step) + 1e-9));
        EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 || std::fabs(mantissa - 5) < 1e-9)
            << step;
        int left = 0, right = 0;
        for (const std::vector<lesson::Point>& line : lines.fieldLines) {
            left += line.front().x < 0;
            right += line.front().x > 0;
        }
        EXPECT_EQ(left, right);
        EXPECT_GE(left, 8);
    }
    EXPECT_EQ(lesson::LinesOf({4, 2e-10f}).equipotentials.front().volts, 1);
}

TEST(Lines, NoneForAWireWithoutLengthOrCharge) {
    for (const lesson::Wire wire : {lesson::Wire{0, 2e-10f}, lesson::Wire{4, 0}}) {
        const lesson::Lines lines = lesson::LinesOf(wire);
        EXPECT_EQ(lines.view, lesson::LinesView::None);
        EXPECT_TRUE(lines.equipotentials.empty());
        EXPECT_TRUE(lines.fieldLines.empty());
    }
}

} // namespace
