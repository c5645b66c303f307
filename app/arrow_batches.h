#pragma once
// A Plot's arrows worked out away from the program, ahead of its walk (on
// other threads, in the page's field workers): its grid points go out as
// query records and their arrows come back as arrow records. Both are
// fixed-size records of 32-bit numbers that travel as bytes: whoever carries
// them copies them whole and never reads them field by field.

#include <cstddef>
#include <span>

namespace app {

inline constexpr std::size_t kQueryRecordBytes = 16;
inline constexpr std::size_t kArrowRecordBytes = 44;

// The arrows of consecutive grid points (`queries`: whole query records),
// their fields worked out side by side, into `arrows` (room for as many
// arrow records): one for each point up to the first where the walk faults;
// and into `images`, where it has as much room, the arrow of each point's
// mirror image across the wire's line for the points below it (the grid is
// symmetric, and the field there is the same field mirrored). Returns how
// many points have an arrow.
std::size_t ShapeArrows(std::span<const std::byte> queries, std::span<std::byte> arrows,
                        std::span<std::byte> images = {});

// How many grid points ShapeArrows works out side by side: batches of a
// multiple of it leave none of the processor's lanes idle.
std::size_t PointsSideBySide();

} // namespace app
