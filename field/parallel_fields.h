#pragma once
// Many field points at once, on every core.

#include <optional>
#include <span>
#include <vector>

#include "field/fast_field.h"

namespace field {

// FastField for each query, computed in parallel. Once some query is
// declined (its checked form faults), the queries after it are skipped and
// left nullopt too: a caller walking them in order stops at the first one.
std::vector<std::optional<FieldValue>> FastFieldsInOrder(std::span<const FieldQuery> queries);

} // namespace field
