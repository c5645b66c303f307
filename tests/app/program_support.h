#pragma once
// What the program's tests read of it, through its public face alone: the
// picture's pixels, and a staged Plot's arrows worked out as a front end's
// field workers do.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "app/arrow_batches.h"
#include "app/program.h"

namespace quelvane_test {

inline std::vector<std::uint32_t> Pixels(const app::Program& program) {
    const app::PictureView picture = program.Picture();
    return {picture.bits, picture.bits + static_cast<std::size_t>(picture.width) * picture.height};
}

// The drawing area's pixels, row by row, as 0xRRGGBB.
inline std::vector<app::Color> Shape1Pixels(const app::Program& program) {
    const app::LayoutRect& area = app::kShape1;
    const app::PictureView picture = program.Picture();
    std::vector<app::Color> pixels;
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x)
            pixels.push_back(picture.PixelAt(x, y));
    return pixels;
}

inline std::size_t GridPointCount(const app::Program& program) {
    return program.GridQueries().size() / app::kQueryRecordBytes;
}

// Grid point i's arrow, worked out on its own, arrives at the Plot under way.
inline void ArriveArrowOf(app::Program& program, std::size_t i) {
    const std::span<const std::byte> query =
        program.GridQueries().subspan(i * app::kQueryRecordBytes, app::kQueryRecordBytes);
    std::vector<std::byte> arrow(app::kArrowRecordBytes);
    const std::size_t shaped = app::ShapeArrows(query, arrow);
    program.ArriveArrows(i, std::span(arrow).first(shaped * app::kArrowRecordBytes), shaped == 0);
}

// The arrows of grid points first .. first + count - 1 and of their images,
// worked out together as a field worker does, arrive at the Plot under way.
inline void ArriveBatch(app::Program& program, std::size_t first, std::size_t count) {
    const std::span<const std::byte> queries =
        program.GridQueries().subspan(first * app::kQueryRecordBytes, count * app::kQueryRecordBytes);
    std::vector<std::byte> arrows(count * app::kArrowRecordBytes), images(arrows.size());
    const std::size_t shaped = app::ShapeArrows(queries, arrows, images);
    const std::size_t bytes = shaped * app::kArrowRecordBytes;
    program.ArriveArrows(first, std::span(arrows).first(bytes), shaped < count, std::span(images).first(bytes));
}

} // namespace quelvane_test
