#pragma once
// The arrows of a Plot's grid as they travel between the program and
// whoever works them out ahead of its walk (other threads, other
// processes): each grid point's query, and the arrow that comes back.

#include <cstdint>
#include <optional>

#include "field/fast_field.h"

namespace app {

// A grid point: the wire and the point, all its arrow depends on.
using GridQuery = field::FieldQuery;

// A grid point's arrow, ready to draw, and the field's magnitude there:
// plain 32-bit numbers, so that it crosses any boundary as it is.
struct ArrowRecord {
    std::int32_t penWidth;  // while the arrow is drawn
    std::int32_t drawn;     // 1 when its head is above the threshold, else 0
    std::int32_t x1, y1, x2, y2;
    std::int32_t head1X, head1Y, head2X, head2Y;
    float magnitude;  // N/C, before the arrow is shortened
};

// The arrow of one grid point, from its query alone, or nullopt where the
// Plot's walk faults there. Any thread or process can run it.
std::optional<ArrowRecord> ShapeArrowAt(const GridQuery& query);

} // namespace app
