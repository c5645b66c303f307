#pragma once
// The field at one point in a single pass over the wire, without touching
// a field record, so that many points can be computed at once on several threads.

#include <cstddef>
#include <optional>
#include <span>

#include "field/field_state.h"

namespace field {

// The wire and the field point an evaluation reads.
struct FieldQuery {
    float wireLength;
    float chargeDensity;
    float x, y;
};

struct FieldValue {
    float x, y, magnitude;
    bool operator==(const FieldValue&) const = default;
};

FieldQuery QueryFrom(const FieldState& state);

// Ex, Ey and |E| bit for bit as the checked integration gives them, or nullopt
// when any step of it would fault (the caller then runs the checked form to
// raise that fault in its place). Both integrands come from one pass over the
// samples; no fault is tested inside the loop, because every fault leaves a
// NaN or an infinity in a running sum that no later term can remove.
std::optional<FieldValue> FastField(const FieldQuery& query) noexcept;

// The same over `intervals` Simpson intervals (even, 2 to 2^20) rather than
// the program's own for the wire.
std::optional<FieldValue> FastFieldWithIntervals(const FieldQuery& query, int intervals) noexcept;

// FastField of every query into fields[i], several points side by side
// where they share a wire.
void FastFields(std::span<const FieldQuery> queries, std::span<std::optional<FieldValue>> fields) noexcept;

// How many points FastFields works out side by side: batches of a multiple
// of it leave no lane idle.
std::size_t FastFieldLanes();

// Integrand samples below which work is done on one thread: a Plot or a
// probe with fewer samples in all finishes on the calling thread before a
// team of threads would have started (measured with bench/, the crossing
// point on a quiet machine), and a busy core cannot hold it up.
inline constexpr std::size_t kSamplesWorthSharing = 1'000'000;

// Whether the fields of these points are worth sharing among threads.
bool WorthSharing(std::span<const FieldQuery> queries);

} // namespace field
