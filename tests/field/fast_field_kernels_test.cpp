// The double kernel against the extended one, which is the x87 unit in
// native builds and the software type elsewhere: sample by sample over
// millions of random samples, one at a time and in every lane of the vector
// forms (both sums to the bit, and where the sums stop being finite), step by
// step along whole walks at points where a rounding boundary lies within the
// x87's error, its error bound against the x87's own values, and whole
// fields over every interval count in each vector kernel this processor runs,
// with the bound loosened too so that the hand-over between the kernels runs
// thousands of times.
// QUELVANE_KERNEL_SAMPLES sets the random samples per test (default two
// million); QUELVANE_KERNEL_SEED varies them.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "field/fast_field.h"
#include "field/fast_field_kernels.h"
#include "field/lanes.h"
#include "field/vector_kernels.h"
#include "loose_vector_kernels.h"
#include "platform/extended.h"
#include "support/fast_field_check.h"
#include "support/splitmix.h"

namespace {

using field::FieldQuery;
using field::FieldValue;
using field::fast_field_kernels::DoubleKernel;
using field::fast_field_kernels::DoubleKernelAccepts;
using field::fast_field_kernels::DoubleLanes;
using field::fast_field_kernels::ExtendedKernel;
using field::fast_field_kernels::Sums;
using field::fast_field_kernels::Wire;
using field::fast_field_kernels::X87Bound;
using platform::Extended;
using quelvane_test::LooseBound;

std::uint64_t SampleCount() { return quelvane_test::CountFromEnvironment("QUELVANE_KERNEL_SAMPLES", 2'000'000); }

// The shared generator, with the float shapes this test draws.
class Random : public quelvane_test::SplitMix64 {
public:
    explicit Random(std::uint64_t salt) : SplitMix64("QUELVANE_KERNEL_SEED", salt) {}
    // A finite float of any size.
    float AnyFloat() {
        for (;;) {
            const float f = __builtin_bit_cast(float, static_cast<std::uint32_t>(Next()));
            if (__builtin_isfinite(f))
                return f;
        }
    }
    // A float in [-limit, limit] with every bit below random.
    float Within(float limit) {
        const double unit = static_cast<double>(Next() >> 11) * 0x1p-53;
        return static_cast<float>((2 * unit - 1) * limit);
    }
};

bool SameFloat(float a, float b) {
    if (a != a || b != b)
        return a != a && b != b;  // which NaN is not part of the contract
    return __builtin_bit_cast(std::uint32_t, a) == __builtin_bit_cast(std::uint32_t, b);
}

// A density typed into the window's box, in its units of 1e-10 C/m.
float FromDensityBox(double box) { return (Extended(box) * 1e-10).ToFloat(); }

// The probe's lattice: k pixels of 0.05 m, as the probe converts them.
float Lattice(int k) { return (Extended(k) * (Extended(1) / Extended(20))).ToFloat(); }

// Wires of every interval count, their boundaries on both sides, and the
// degenerate ones.
const float kLengths[] = {0, 1e-45f, 1e-30f, 0.1f, 1, 3.9f, 4, 20, 99.99f, 100, 100.5f, 120, 999, 1000,
                          1000.5f, 2000, 5000, 5000.5f, 6000, 1e30f, FLT_MAX, -4, -6000};

// Densities in C/m: the box's range and beyond it, 0, negative, the smallest
// float and 1e30 (whose integrands overflow single precision near the wire).
const float kDensities[] = {0, 2e-10f, -2e-10f, 7.3e-9f, 5e-6f, -5e-6f, 1e-45f, 1e-20f, 1e3f, 1e30f, -1e30f, 3e38f};

FieldQuery RandomQuery(Random& r) {
    FieldQuery q{};
    q.wireLength = r.Below(4) == 0 ? r.Within(7000) : r.Pick(kLengths);
    switch (r.Below(4)) {
    case 0:
        q.chargeDensity = FromDensityBox(static_cast<double>(r.Within(100)));
        break;
    case 1:
        q.chargeDensity = r.AnyFloat();
        break;
    default:
        q.chargeDensity = r.Pick(kDensities);
    }
    const auto coordinate = [&r, &q] {
        switch (r.Below(6)) {
        case 0:
            return static_cast<float>(static_cast<int>(r.Below(21)) - 10);  // the arrow grid
        case 1:
        case 2:
            return Lattice(static_cast<int>(r.Below(401)) - 200);
        case 3:
            return r.Coin() ? 0.0f : -0.0f;  // on the wire's line
        case 4:
            return r.Within(r.Coin() ? 10.0f : __builtin_fabsf(q.wireLength) + 1);
        default:
            return r.AnyFloat();
        }
    };
    q.x = coordinate();
    q.y = coordinate();
    return q;
}

// A sample position for the query: mostly the wire's own samples, sometimes
// the field point itself (a zero difference) or any float.
float RandomSample(Random& r, const FieldQuery& q, const Wire& wire, int& weight) {
    const int i = 1 + static_cast<int>(r.Below(static_cast<std::uint64_t>(wire.n - 1)));
    weight = (i % 2 != 0) ? 4 : 2;
    switch (r.Below(16)) {
    case 0:
        return q.x;
    case 1:
        return r.AnyFloat();
    default:
        return wire.Sample(i);
    }
}

// Running sums around the size of the weighted term: zeros of both signs,
// sums many times larger, sums that cancel the term to a few units, and the
// ends of the single range.
float RandomSum(Random& r, double term) {
    const float t = static_cast<float>(term);
    switch (r.Below(16)) {
    case 0:
    case 1:
        return r.Coin() ? 0.0f : -0.0f;
    case 2:
    case 3: {  // cancellation: the negated term, a few units off
        const std::uint32_t bits = __builtin_bit_cast(std::uint32_t, -t) + static_cast<std::uint32_t>(r.Below(9)) - 4u;
        const float s = __builtin_bit_cast(float, bits);
        return __builtin_isfinite(s) ? s : -t;
    }
    case 4:
        return r.AnyFloat();
    case 5:
        return r.Coin() ? FLT_MAX : -FLT_MAX;
    case 6:
        return r.Below(4) == 0 ? (r.Coin() ? __builtin_inff() : __builtin_nanf("")) : FLT_MIN;
    default: {  // a sum 2^-30 to 2^30 times the term, either sign
        const double scale = static_cast<double>(std::uint64_t{1} << r.Below(31)) * (r.Coin() ? 1 : 0x1p-30);
        const float s = static_cast<float>((r.Coin() ? term : -term) * scale);
        return __builtin_isfinite(s) ? s : FLT_MAX;
    }
    }
}

std::string Describe(const FieldQuery& q, float s, int w, Sums sums) {
    char text[200];
    std::snprintf(text, sizeof text, "%a m, %a C/m at %a,%a: s %a, w %d, sums %a,%a", q.wireLength, q.chargeDensity,
                  q.x, q.y, s, w, sums.x, sums.y);
    return text;
}

// Both kernels from the same sums: the same bits, and the double one goes
// on exactly while both sums stay finite.
template <typename Bound>
::testing::AssertionResult SampleAgrees(const FieldQuery& q, float s, int w, Sums start) {
    Sums extended = start, doubled = start;
    ExtendedKernel(q).Add(s, w, extended);
    const bool goesOn = DoubleKernel<Bound>(q).Add(s, w, doubled);
    if (!SameFloat(extended.x, doubled.x) || !SameFloat(extended.y, doubled.y))
        return ::testing::AssertionFailure() << Describe(q, s, w, start) << ": extended " << std::hexfloat
                                             << extended.x << "," << extended.y << ", double " << doubled.x << ","
                                             << doubled.y;
    if (goesOn != (__builtin_isfinite(extended.x) && __builtin_isfinite(extended.y)))
        return ::testing::AssertionFailure() << Describe(q, s, w, start) << ": goes on " << goesOn;
    return ::testing::AssertionSuccess();
}

// Each sum's new value t = w f + sum in the double kernel, before its
// rounding to single, and the bound within which the x87's 64-bit sum lies:
// 2^-46 w|f| + 2^-50 |t|.
struct Estimate {
    double tx, ex, ty, ey;
};

Estimate EstimateAt(const FieldQuery& q, float s, double w, Sums sums) {
    using L = field::lanes::Lanes<1>;
    const DoubleLanes<L>::Integrands f = DoubleLanes<L>(&q).WeightedAt(L::Splat(s), L::Splat(w));
    const double tx = f.x[0] + sums.x, ty = f.y[0] + sums.y;
    const auto bound = [](double weighted, double t) {
        return X87Bound::kTerm * __builtin_fabs(weighted) + X87Bound::kTerm / 16 * __builtin_fabs(t);
    };
    return {tx, bound(f.x[0], tx), ty, bound(f.y[0], ty)};
}

// A random query the double kernel takes, one of its samples and that
// sample's weight.
struct KernelSample {
    FieldQuery q;
    float s;
    int w;
};

KernelSample RandomKernelSample(Random& r) {
    for (;;) {
        const FieldQuery q = RandomQuery(r);
        if (!DoubleKernelAccepts(q))
            continue;
        int w = 4;
        const float s = RandomSample(r, q, Wire(q.wireLength), w);
        return {q, s, w};
    }
}

// Sums to start a random sample's step from: around the size of its
// weighted term (RandomSum), finite, as the lanes only ever take.
Sums FiniteRandomSums(Random& r, const KernelSample& sample) {
    const Estimate term = EstimateAt(sample.q, sample.s, sample.w, Sums{0, 0});
    const auto finite = [](float sum) { return __builtin_isfinite(sum) ? sum : 0.0f; };
    return {finite(RandomSum(r, term.tx)), finite(RandomSum(r, term.ty))};
}

TEST(FastFieldKernels, DoubleSamplesAreTheExtendedOnes) {
    Random r(1);
    const std::uint64_t count = SampleCount();
    for (std::uint64_t i = 0; i < count; ++i) {
        const auto [q, s, w] = RandomKernelSample(r);
        const Estimate term = EstimateAt(q, s, w, Sums{0, 0});
        const Sums sums{RandomSum(r, term.tx), RandomSum(r, term.ty)};
        ASSERT_TRUE(SampleAgrees<X87Bound>(q, s, w, sums));
        // A bound loose enough to leave about a quarter of the samples to
        // the extended kernel, with the same results.
        if (i % 4 == 0) {
            ASSERT_TRUE(SampleAgrees<LooseBound>(q, s, w, sums));
        }
    }
}

// samples[0 .. N-1] side by side, each lane with its own query, sample and
// sums, as DoubleLanes takes and settles a step: every lane's sums those of
// the extended steps, and a lane ends exactly where they stop being finite.
template <int N, typename Bound>
::testing::AssertionResult LanesAgree(const KernelSample* samples, const Sums* start) {
    using L = field::lanes::Lanes<N>;
    using Lanes = DoubleLanes<L, Bound>;
    FieldQuery queries[N];
    typename L::Doubles s, w;
    typename Lanes::LaneSums sums;
    for (int k = 0; k < N; ++k) {
        queries[k] = samples[k].q;
        s[k] = samples[k].s;
        w[k] = samples[k].w;
        sums.x[k] = start[k].x;
        sums.y[k] = start[k].y;
    }
    Lanes lanes(queries);
    typename Lanes::Step step = lanes.Take(s, w, sums);
    bool ended[N] = {};
    lanes.Settle(s, w, sums, step, ended);
    for (int k = 0; k < N; ++k) {
        Sums extended = start[k];
        ExtendedKernel(queries[k]).Add(samples[k].s, samples[k].w, extended);
        const bool finite = field::fast_field_kernels::AreFinite(extended);
        if (ended[k] == finite)
            return ::testing::AssertionFailure() << Describe(queries[k], samples[k].s, samples[k].w, start[k])
                                                 << ": lane " << k << " of " << N << (ended[k] ? " ends" : " goes on");
        if (finite && (!SameFloat(extended.x, static_cast<float>(step.next.x[k])) ||
                       !SameFloat(extended.y, static_cast<float>(step.next.y[k]))))
            return ::testing::AssertionFailure() << Describe(queries[k], samples[k].s, samples[k].w, start[k])
                                                 << ": lane " << k << " of " << N << ", extended " << std::hexfloat
                                                 << extended.x << "," << extended.y << ", lanes " << step.next.x[k]
                                                 << "," << step.next.y[k];
    }
    return ::testing::AssertionSuccess();
}

// The lanes, two and four wide (every vector kernel's width), each lane with
// a random sample of its own, so that every kind of sample comes in every
// lane position; with the loosened bound too, so that lanes of one step both
// take and hand over.
TEST(FastFieldKernels, LaneSamplesAreTheExtendedOnes) {
    Random r(4);
    const std::uint64_t count = SampleCount() / 4;
    for (std::uint64_t i = 0; i < count; ++i) {
        KernelSample samples[4];
        Sums sums[4];
        for (int k = 0; k < 4; ++k) {
            samples[k] = RandomKernelSample(r);
            sums[k] = FiniteRandomSums(r, samples[k]);
        }
        ASSERT_TRUE((LanesAgree<4, X87Bound>(samples, sums)));
        ASSERT_TRUE((LanesAgree<2, X87Bound>(samples + 2 * (i % 2), sums + 2 * (i % 2))));
        if (i % 4 == 0) {
            ASSERT_TRUE((LanesAgree<4, LooseBound>(samples, sums)));
        }
    }
}

// The analysis puts the two integrands within 18.1u of ours (u = 2^-53), and
// the x87's 64-bit sum within 18.2u w|f| + 1.01u|t| of t: under 18.2 / 128
// (0.1422) of the bound 2^-46 w|f| + 2^-50 |t| (128u w|f| + 8u |t|) the
// kernel uses. Both held here sample by sample, and the zero terms the kernel
// takes without a bound: the x87's sum is then t itself.
TEST(FastFieldKernels, TheBoundHoldsTheX87SumWithItsMargin) {
    Random r(2);
    const std::uint64_t count = SampleCount() / 2;
    double largestShare = 0, largestIntegrandError = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        const auto [q, s, w] = RandomKernelSample(r);
        const Estimate alone = EstimateAt(q, s, 1, Sums{0, 0});  // t = f
        const Sums sums{RandomSum(r, w * alone.tx), RandomSum(r, w * alone.ty)};
        const Estimate e = EstimateAt(q, s, w, sums);
        const ExtendedKernel::Integrands f = ExtendedKernel(q).At(s);
        const Extended integrands[] = {f.x, f.y};
        const Extended x87[] = {f.x * w + sums.x, f.y * w + sums.y};
        const double ours[] = {alone.tx, alone.ty}, t[] = {e.tx, e.ty}, bound[] = {e.ex, e.ey};
        for (int c = 0; c < 2; ++c) {
            if (!integrands[c].IsFinite())
                continue;  // a zero distance: left to the extended kernel
            if (!x87[c].IsFinite())
                continue;  // left to the extended kernel
            ASSERT_TRUE(__builtin_isfinite(t[c])) << Describe(q, s, w, sums);
            if (ours[c] == 0) {
                ASSERT_TRUE(integrands[c].IsZero()) << Describe(q, s, w, sums);
                ASSERT_TRUE(x87[c] == Extended(t[c]) && x87[c].SignBit() == __builtin_signbit(t[c]))
                    << Describe(q, s, w, sums);
                continue;
            }
            const double error = __builtin_fabs((integrands[c] - Extended(ours[c])).ToDouble() / ours[c]) * 0x1p53;
            ASSERT_LT(error, 18.1) << Describe(q, s, w, sums) << " component " << c;
            if (error > largestIntegrandError)
                largestIntegrandError = error;
            const double share = __builtin_fabs((x87[c] - Extended(t[c])).ToDouble()) / bound[c];
            ASSERT_LT(share, 0.1423) << Describe(q, s, w, sums) << " component " << c;
            if (share > largestShare)
                largestShare = share;
        }
    }
    RecordProperty("largest_share_of_bound", std::to_string(largestShare));
    RecordProperty("largest_integrand_error_in_units_of_2^-53", std::to_string(largestIntegrandError));
}

// Points whose walks bring a step's sum to a rounding boundary of single
// precision with the x87's sum on its other side. Along them each step is
// held to the extended one, not only the field at the end: a kernel that
// takes one such step wrongly may still end on the same field.
//   1000.5 m, 3.7e-12 C/m at (-6.7, 1.25): at step 11305 the x-sum's t is
//   0x1.196447p-7, half-way between the floats 0x1.196446p-7 and
//   0x1.196448p-7, and the x87's sum lies 2^-63 below it: its float is the
//   lower one, t's (ties to even) the upper. (A confirmation by rounding
//   t -/+ bound to single, as the kernel once made, takes the upper one for
//   any bound under half a unit of t: 2^-60 there.)
const FieldQuery kStressedPoints[] = {
    {0x1.f44p+9f, 0x1.0531fap-38f, -0x1.acccccp+2f, 0x1.4p+0f},
};

// Walks q step by step in the extended kernel; from the sums of each of its
// steps the double kernel, one sample at a time and in each lane of four,
// must take the same next sums.
::testing::AssertionResult StepsAgree(const FieldQuery& q) {
    using L = field::lanes::Lanes<4>;
    using Lanes = DoubleLanes<L>;
    const Wire wire(q.wireLength);
    const ExtendedKernel extended(q);
    const DoubleKernel one(q);
    const FieldQuery same[4] = {q, q, q, q};
    Lanes lanes(same);
    Sums sums = extended.Start(wire.a, wire.b);
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    field::WalkInteriorSamples(wire.n, [&](int i, int w) {
        const float s = field::fast_field_kernels::SampleInDouble(i, wire.h, wire.a);
        Sums expected = sums, single = sums;
        extended.Add(s, w, expected);
        one.Add(s, w, single);
        const typename Lanes::LaneSums start{L::Splat(sums.x), L::Splat(sums.y)};
        typename Lanes::Step step = lanes.Take(L::Splat(s), L::Splat(w), start);
        bool ended[4] = {};
        lanes.Settle(L::Splat(s), L::Splat(w), start, step, ended);
        bool same = SameFloat(expected.x, single.x) && SameFloat(expected.y, single.y);
        for (int k = 0; k < 4; ++k)
            same = same && SameFloat(expected.x, static_cast<float>(step.next.x[k])) &&
                   SameFloat(expected.y, static_cast<float>(step.next.y[k]));
        if (!same) {
            result = ::testing::AssertionFailure() << Describe(q, s, w, sums) << ": step " << i << ", extended "
                                                   << std::hexfloat << expected.x << "," << expected.y
                                                   << ", double " << single.x << "," << single.y;
            return false;
        }
        sums = expected;
        return field::fast_field_kernels::AreFinite(sums);
    });
    return result;
}

TEST(FastFieldKernels, StepsAtStressedPointsAreTheExtendedOnes) {
    for (const FieldQuery& q : kStressedPoints)
        EXPECT_TRUE(StepsAgree(q));
}

// A step set on the edge of a rounding boundary: a running sum for one
// component (a float far smaller than the term, so that it can place t to a
// fraction of a unit of 2^-53) that puts t = w f + sum `fraction` of the
// integrands' actual difference away from a rounding boundary of single
// precision, and the x87's sum beyond it. nullopt where the term lies too far
// from every boundary for so small a sum to reach one, or where the two terms
// agree. `term` is ours, `x87Term` the extended steps' w f.
std::optional<float> SumAcrossBoundary(double term, const Extended& x87Term, double fraction) {
    if (!__builtin_isnormal(term) || __builtin_fabs(term) > FLT_MAX || __builtin_fabs(term) < 0x1p-90)
        return std::nullopt;
    const double difference = (x87Term - Extended(term)).ToDouble();
    const float nearest = static_cast<float>(term);
    const float neighbour = __builtin_nextafterf(nearest, term > nearest ? FLT_MAX : -FLT_MAX);
    if (difference == 0 || !__builtin_isfinite(neighbour))
        return std::nullopt;
    const double boundary = (static_cast<double>(nearest) + neighbour) / 2;  // exact: 25 bits
    const float sum = static_cast<float>(boundary - fraction * difference - term);
    if (__builtin_fabs(sum) > 0x1p-30 * __builtin_fabs(term))
        return std::nullopt;
    return sum;
}

// Steps of random samples (RandomKernelSample) set on the edge of a rounding
// boundary (SumAcrossBoundary), where the x87's float is not t's: one sample
// at a time and in every lane position of both widths. On real walks such a
// step comes a few times in billions of samples; here thousands, at every
// distance from the boundary up to the integrands' difference. Every one must
// go to the extended steps: a bound that does not cover that difference, or a
// rounding boundary placed a little off, takes some of them wrongly, while
// the fields after them mostly still come out the same.
TEST(FastFieldKernels, StepsAcrossARoundingBoundaryAreTheExtendedOnes) {
    Random r(5);
    const std::uint64_t count = SampleCount();
    std::vector<KernelSample> samples;
    std::vector<Sums> sums;
    for (std::uint64_t i = 0; i < count; ++i) {
        const KernelSample sample = RandomKernelSample(r);
        const ExtendedKernel::Integrands f = ExtendedKernel(sample.q).At(sample.s);
        const Estimate term = EstimateAt(sample.q, sample.s, sample.w, Sums{0, 0});
        const bool x = r.Coin();
        const auto sum = SumAcrossBoundary(x ? term.tx : term.ty, (x ? f.x : f.y) * sample.w,
                                           static_cast<double>(1 + r.Below(7)) / 8);
        if (!sum)
            continue;
        const Sums start = x ? Sums{*sum, 0} : Sums{0, *sum};
        Sums extended = start;
        ExtendedKernel(sample.q).Add(sample.s, sample.w, extended);
        const Estimate e = EstimateAt(sample.q, sample.s, sample.w, start);
        const double t = x ? e.tx : e.ty;
        if (SameFloat(static_cast<float>(t), x ? extended.x : extended.y))
            continue;  // the x87's sum on the same side after all
        ASSERT_TRUE(SampleAgrees<X87Bound>(sample.q, sample.s, sample.w, start));
        samples.push_back(sample);
        sums.push_back(start);
    }
    for (std::size_t k = 0; k + 4 <= samples.size(); k += 4) {
        ASSERT_TRUE((LanesAgree<4, X87Bound>(&samples[k], &sums[k])));
        ASSERT_TRUE((LanesAgree<2, X87Bound>(&samples[k + 2 * (k / 4 % 2)], &sums[k + 2 * (k / 4 % 2)])));
    }
    // About one random sample in 150 gives such a step.
    EXPECT_GT(samples.size(), count / 1000);
}

// Sample positions in doubles are the extended ones for every sample of
// wires of each interval count.
TEST(FastFieldKernels, SamplesInDoubleAreTheExtendedSamples) {
    for (float length : kLengths) {
        const Wire wire(length);
        for (int i = 1; i < wire.n; ++i) {
            const float s = field::fast_field_kernels::SampleInDouble(i, wire.h, wire.a);
            ASSERT_TRUE(SameFloat(s, wire.Sample(i))) << length << " m, sample " << i;
        }
    }
}

::testing::AssertionResult SameField(const FieldQuery& q, const std::optional<FieldValue>& a,
                                     const std::optional<FieldValue>& b) {
    const bool same = a.has_value() == b.has_value() &&
                      (!a || (SameFloat(a->x, b->x) && SameFloat(a->y, b->y) && SameFloat(a->magnitude, b->magnitude)));
    if (same)
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << Describe(q, 0, 0, {0, 0}) << ": ";
    if (a)
        failure << "double " << a->x << "," << a->y << "," << a->magnitude;
    else
        failure << "double declines";
    if (b)
        failure << ", extended " << b->x << "," << b->y << "," << b->magnitude;
    else
        failure << ", extended declines";
    return failure;
}

// Whole fields: the grid's whole metres and the probe's lattice, on the
// wire's line and beside it, over every wire above with the densities in
// turn; one sample at a time, and in each vector kernel this processor runs
// both one point's samples side by side and the wire's points side by side,
// every point in every lane position. A long wire costs the extended kernel a
// fraction of a second in WebAssembly, so the longer the wire the fewer its
// points; the loosened bound runs on the short ones.
TEST(FastFieldKernels, WholeFieldsAreTheExtendedOnes) {
    using field::fast_field_kernels::FieldInDouble;
    using field::fast_field_kernels::FieldInExtended;
    using quelvane_test::LooseVectorKernels;
    using field::fast_field_kernels::VectorKernel;
    using field::fast_field_kernels::VectorKernels;
    Random r(3);
    const auto coordinate = [&r](bool lattice) {
        return lattice ? Lattice(static_cast<int>(r.Below(401)) - 200)
                       : static_cast<float>(static_cast<int>(r.Below(21)) - 10);
    };
    int first = 0;
    for (float length : kLengths) {
        const int n = field::IntervalsFor(length);
        const int count = n <= 300 ? 96 : n <= 5000 ? 24 : n <= 50000 ? 4 : 1;
        std::vector<FieldQuery> queries;
        std::vector<std::optional<FieldValue>> extended;
        for (int k = 0; k < count; ++k) {
            const bool lattice = r.Coin();
            const float y = k % 4 == 0 ? (r.Coin() ? 0.0f : -0.0f) : coordinate(lattice);
            queries.push_back({length, kDensities[(first + k) % std::size(kDensities)], coordinate(lattice), y});
            extended.push_back(FieldInExtended(queries.back()));
        }
        // Each query alone, and in every lane position of runs of the
        // wire's points, taken in turn from each lane's start.
        const auto holdsEveryPoint = [&](const VectorKernel& kernel, const char* bound) {
            for (std::size_t k = 0; k < queries.size(); ++k)
                ASSERT_TRUE(SameField(queries[k], kernel.field(queries[k], field::IntervalsFor(queries[k].wireLength)), extended[k])) << kernel.name << bound;
            const std::size_t lanes = static_cast<std::size_t>(kernel.lanes);
            for (std::size_t shift = 0; shift < lanes; ++shift)
                for (std::size_t from = shift; from < queries.size() + shift; from += lanes) {
                    std::vector<FieldQuery> run;
                    for (std::size_t k = 0; k < lanes; ++k)
                        run.push_back(queries[(from + k) % queries.size()]);
                    std::vector<std::optional<FieldValue>> fields(lanes);
                    kernel.fields(run.data(), fields.data());
                    for (std::size_t k = 0; k < lanes; ++k) {
                        const std::size_t index = (from + k) % queries.size();
                        ASSERT_TRUE(SameField(queries[index], fields[k], extended[index]))
                            << kernel.name << bound << ", lane " << k;
                    }
                }
        };
        for (std::size_t k = 0; k < queries.size(); ++k)
            ASSERT_TRUE(SameField(queries[k], FieldInDouble(queries[k]), extended[k]));
        for (const VectorKernel& kernel : VectorKernels())
            holdsEveryPoint(kernel, "");
        if (n <= 300) {
            for (std::size_t k = 0; k < queries.size(); ++k)
                ASSERT_TRUE(SameField(queries[k], FieldInDouble<LooseBound>(queries[k]), extended[k]));
            for (const VectorKernel& kernel : LooseVectorKernels())
                holdsEveryPoint(kernel, ", loosened");
        }
        first += 5;
    }
}

// FastField itself against the checked form where faults begin: densities
// whose terms or sums leave single precision, points on the wire's samples
// and ends, the 1e30 C/m wire that overflows everywhere near it.
TEST(FastFieldKernels, FastFieldDeclinesExactlyWhereTheCheckedFormFaults) {
    const FieldQuery queries[] = {
        {4, 1e30f, 3, 0.05f},   {4, 1e30f, 0, 10},     {4, -1e30f, -10, -10}, {4, 3e38f, 10, 10},
        {4, 2e-10f, 2, 0},      {4, 2e-10f, -2, -0.0f}, {4, 0, 2, 0},         {4, 0, 10, 0},
        {4, 0, -10, -0.0f},     {0, 2e-10f, 0, 0},     {0, 2e-10f, 0, 1},     {1e-30f, 2e-10f, 0, 0.05f},
        {100, 2e-10f, 50, 0},   {100.5f, 1e26f, 0, 1}, {100.5f, 2e-10f, 0.05f, 0}, {1000, 4e13f, 0, 0},
        {1000.5f, 2e-10f, 10, 0}, {5000, 2e-10f, -10, 0.05f}, {5000, 1e30f, 0, 10},
        {6000, 2e-10f, 0.05f, 0}, {6000, 1e27f, 3, 0.05f},
    };
    int faults = 0;
    for (const FieldQuery& q : queries)
        ASSERT_TRUE(quelvane_test::FastFieldMatchesChecked(q, faults));
    EXPECT_GT(faults, 5);
    EXPECT_LT(faults, 20);
}

} // namespace
