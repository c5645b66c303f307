// The lesson's plain double arithmetic.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>

#include "lesson/geometry.h"

namespace {

// 10^k is the double nearest to it (as the C library reads "1e<k>") for
// every k, from those that round to zero to those that overflow.
TEST(PowerOfTen, CorrectlyRoundedForEveryExponent) {
    for (int k = -340; k <= 320; ++k) {
        const std::string text = "1e" + std::to_string(k);
        EXPECT_EQ(lesson::PowerOfTen(k), std::strtod(text.c_str(), nullptr)) << text;
    }
    EXPECT_EQ(lesson::PowerOfTen(std::numeric_limits<int>::min()), 0);
    EXPECT_EQ(lesson::PowerOfTen(std::numeric_limits<int>::max()), std::numeric_limits<double>::infinity());
}

} // namespace
