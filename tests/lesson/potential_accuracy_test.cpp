// The lesson's logarithm and potential against quad precision.
#include <gtest/gtest.h>

#include <quadmath.h>

#include <cmath>
#include <random>
#include <string>

#include "lesson/logarithm.h"
#include "lesson/potential.h"

namespace {

__extension__ typedef __float128 Quad;

// |got - exact| in units of the last place of double at `exact`.
double UlpsOff(double got, Quad exact) {
    int e = 0;
    frexpq(exact, &e);
    return static_cast<double>(fabsq((static_cast<Quad>(got) - exact) / ldexpq(1, e - 53)));
}

TEST(Log1p, WithinAnUlpOfQuadPrecisionFromTinyToHuge) {
    std::mt19937_64 random(20261216);
    std::uniform_real_distribution<double> exponent(-60.0, 1020.0);
    std::uniform_real_distribution<double> mantissa(1.0, 2.0);
    double worst = 0;
    for (int i = 0; i < 100000; ++i) {
        const double z = std::ldexp(mantissa(random), static_cast<int>(exponent(random)));
        worst = std::max(worst, UlpsOff(lesson::Log1p(z), log1pq(static_cast<Quad>(z))));
    }
    // Around the branch between the two ways of taking it.
    for (double z = 0.4; z < 0.43; z += 1e-4)
        worst = std::max(worst, UlpsOff(lesson::Log1p(z), log1pq(static_cast<Quad>(z))));
    EXPECT_LE(worst, 1.0);
    RecordProperty("worst_ulps", std::to_string(worst));
    EXPECT_EQ(lesson::Log1p(0), 0);
    EXPECT_EQ(lesson::Log1p(INFINITY), INFINITY);
    EXPECT_TRUE(std::isnan(lesson::Log1p(-1)));
}

// k lambda ln((r1 + r2 + L) / (r1 + r2 - L)) in quad, from the plain form:
// quad's digits absorb its cancellation at these points.
Quad QuadPotential(double length, double density, double x, double y) {
    const Quad c = static_cast<Quad>(length) / 2, X = x, Y = y;
    const Quad r1 = sqrtq((X + c) * (X + c) + Y * Y), r2 = sqrtq((X - c) * (X - c) + Y * Y);
    return static_cast<Quad>(9e9) * static_cast<Quad>(density) * logq((r1 + r2 + 2 * c) / (r1 + r2 - 2 * c));
}

TEST(Potential, WithinAFewUlpsOfQuadPrecisionNearFarAndBesideTheEnds) {
    struct Case {
        const char* name;
        float length;
        double x, y;
    };
    const Case cases[] = {
        {"above the middle", 4, 0, 1},          {"a hair above the middle", 4, 0, 1e-6},
        {"beside an end", 4, 2.05, 0.05},       {"on the axis beyond an end", 4, 2.5, 0},
        {"just beyond an end", 4, 2.000001, 0}, {"far away", 4, 3e4, -2e4},
        {"a long wire close by", 6000, 1, 0.05}, {"a short wire", 0.1f, 0.3, 0.2},
    };
    const float density = 2e-10f;
    for (const Case& c : cases) {
        const std::optional<double> v = lesson::Potential({c.length, density}, c.x, c.y);
        ASSERT_TRUE(v) << c.name;
        EXPECT_LE(UlpsOff(*v, QuadPotential(c.length, density, c.x, c.y)), 4.0) << c.name;
    }
    EXPECT_FALSE(lesson::Potential({4, density}, 1.5, 0));  // on the wire
    EXPECT_EQ(lesson::Potential({0, density}, 1, 1), 0.0);   // no wire, no potential
}

} // namespace
