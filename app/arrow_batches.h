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
// arrow records): one for each point up to the first where the walk faults.
// Returns how many.
std::size_t ShapeArrows(std::span<const std::byte> queries, std::span<std::byte> arrows);

// How many grid points ShapeArrows works out side by side: batches of a
// multiple of it leave none of the processor's lanes idle.
std::size_t PointsSideBySide();

} // namespace app
