#pragma once
// The field at one point in a single pass over the wire, without touching
// a field record, so that many points can be computed at once on several threads.

#include <optional>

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

} // namespace field
