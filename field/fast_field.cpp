#include "field/fast_field.h"

#include <cfloat>
#include <cstdint>

#include "field/double_kernel_bound.h"
#include "field/extended_kernel.h"
#include "field/field_state.h"
#include "field/vector_kernels.h"

namespace field {

using fast_field_kernels::VectorKernel;

namespace {

// Where double arithmetic is plain IEEE double, the double kernel in lanes
// is faster than any extended arithmetic, the x87 unit's included
// (scripts/bench.sh --kernels); elsewhere every step is extended.
#if FLT_EVAL_METHOD == 0
constexpr bool kDoubleKernel = true;
#else
constexpr bool kDoubleKernel = false;
#endif

const VectorKernel& Fastest() { return fast_field_kernels::VectorKernels().front(); }

bool SameWire(const FieldQuery& a, const FieldQuery& b) {
    return __builtin_bit_cast(std::uint32_t, a.wireLength) == __builtin_bit_cast(std::uint32_t, b.wireLength);
}

// Points of one wire gathered for the lanes of a vector kernel.
class LaneBatch {
public:
    explicit LaneBatch(std::span<std::optional<FieldValue>> fields) : fields_(fields) {}

    bool Takes(const FieldQuery& query) const { return count_ == 0 || SameWire(query, queries_[0]); }

    void Add(const FieldQuery& query, std::size_t index) {
        queries_[count_] = query;
        indices_[count_++] = index;
        if (count_ == Fastest().lanes)
            Flush();
    }

    // A lone point takes the point kernel; fewer points than lanes leave the
    // last one repeated in the idle lanes.
    void Flush() {
        if (count_ == 1) {
            fields_[indices_[0]] = Fastest().field(queries_[0], IntervalsFor(queries_[0].wireLength));
        } else if (count_ > 1) {
            for (int k = count_; k < Fastest().lanes; ++k)
                queries_[k] = queries_[count_ - 1];
            std::optional<FieldValue> values[kMaxLanes];
            Fastest().fields(queries_, values);
            for (int k = 0; k < count_; ++k)
                fields_[indices_[k]] = values[k];
        }
        count_ = 0;
    }

private:
    static constexpr int kMaxLanes = 8;
    std::span<std::optional<FieldValue>> fields_;
    FieldQuery queries_[kMaxLanes];
    std::size_t indices_[kMaxLanes];
    int count_ = 0;
};

} // namespace

FieldQuery QueryFrom(const FieldState& state) {
    return {state.WireLength, state.ChargeDensity, state.PointX, state.PointY};
}

std::optional<FieldValue> FastField(const FieldQuery& q) noexcept { return FastFieldWithIntervals(q, IntervalsFor(q.wireLength)); }

std::optional<FieldValue> FastFieldWithIntervals(const FieldQuery& q, int intervals) noexcept {
    if (kDoubleKernel)
        return Fastest().field(q, intervals);
    return fast_field_kernels::FieldInExtended(q, intervals);
}

void FastFields(std::span<const FieldQuery> queries, std::span<std::optional<FieldValue>> fields) noexcept {
    LaneBatch batch(fields);
    for (std::size_t i = 0; i < queries.size(); ++i) {
        const FieldQuery& query = queries[i];
        if (!kDoubleKernel || !fast_field_kernels::DoubleKernelAccepts(query)) {
            fields[i] = fast_field_kernels::FieldInExtended(query);
            continue;
        }
        if (!batch.Takes(query))
            batch.Flush();
        batch.Add(query, i);
    }
    batch.Flush();
}

std::size_t FastFieldLanes() { return static_cast<std::size_t>(Fastest().lanes); }

bool WorthSharing(std::span<const FieldQuery> queries) {
    std::size_t samples = 0;
    for (const FieldQuery& query : queries)
        samples += static_cast<std::size_t>(IntervalsFor(query.wireLength)) + 1;
    return samples >= kSamplesWorthSharing;
}

} // namespace field
