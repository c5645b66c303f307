// GCC 12.2's basic-block (SLP) vectoriser drops a rounding to single: a
// double carried round a loop as float-rounded values, two such doubles side
// by side (the kernels' x and y sums), each value also stored in a vector's
// lane by lane. It vectorises the pair and the roundings, but the stores take
// each value before its rounding. With -ftree-slp-vectorize (on from -O2)
// this program prints unrounded doubles and fails, at -O2 and -O3, with or
// without sanitizers of undefined behaviour or -fno-strict-aliasing; without
// that pass, at -O0, and with Clang 14 it passes. This is the fault that made
// the block walk of one point (FieldInBlocks, while its steps were still a
// loop) come out a few units off, and why the vector kernels are built
// without that pass (quelvane_lanes_options in field/CMakeLists.txt): this
// program is built with their options, and checks that they still avoid it.
#include <cstdio>

namespace {

typedef double Doubles __attribute__((vector_size(32)));

struct Sums {
    float x, y;
};

// The sums each step adds to, as the block walk keeps them.
struct Before {
    Doubles x, y;
};

[[gnu::noinline]] bool HoldsFloats(const Before& before) {
    bool floats = true;
    for (int k = 0; k < 4; ++k) {
        std::printf("step %d adds to %a, %a\n", k, before.x[k], before.y[k]);
        floats = floats && before.x[k] == static_cast<float>(before.x[k]) &&
                 before.y[k] == static_cast<float>(before.y[k]);
    }
    return floats;
}

// Four steps of both sums, each rounded to single; the sums each step adds
// to are read only where the last step's sum is negative.
[[gnu::noinline]] bool Steps(const Doubles& tx, const Doubles& ty, Sums& sums) {
    Before before;
    double x = sums.x, y = sums.y;
#pragma GCC unroll 1
    for (int k = 0; k < 4; ++k) {
        before.x[k] = x;
        before.y[k] = y;
        x = static_cast<float>(tx[k] + x);
        y = static_cast<float>(ty[k] + y);
    }
    bool floats = true;
    if (tx[0] + before.x[3] < 0)
        floats = HoldsFloats(before);
    sums = {static_cast<float>(x), static_cast<float>(y)};
    return floats;
}

} // namespace

int main() {
    // Terms with more bits than a float holds: every step rounds.
    const Doubles terms = {0x1.0000001p-3, 0x1.0000001p-3, 0x1.0000001p-3, 0x1.0000001p-3};
    Sums sums{-8.0f, -8.0f};
    if (!Steps(terms, terms, sums)) {
        std::printf("FAILED: a sum kept in the loop lost its rounding to single\n");
        return 1;
    }
    std::printf("passed\n");
    return 0;
}
