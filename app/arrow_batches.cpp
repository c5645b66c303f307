/*
 * Copies query bytes into typed vectors, has the plot code shape their arrows and copies the
 * finished records back out, so the caller's buffers need no particular alignment.
 */
#include "app/arrow_batches.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

#include "field/fast_field.h"
#include "plot/plot.h"

namespace app {

static_assert(sizeof(field::FieldQuery) == kQueryRecordBytes && std::is_trivially_copyable_v<field::FieldQuery>);
static_assert(sizeof(plot::ArrowRecord) == kArrowRecordBytes);

std::size_t ShapeArrows(std::span<const std::byte> queries, std::span<std::byte> arrows, std::span<std::byte> images) {
    const std::size_t count = std::min(queries.size() / kQueryRecordBytes, arrows.size() / kArrowRecordBytes);
    if (count == 0)
        return 0;
    // Mirror images are all or nothing: a span with less room than one record per point, such as
    // the default empty one, gets none.
    const bool withImages = images.size() >= count * kArrowRecordBytes;
    std::vector<field::FieldQuery> points(count);
    std::vector<plot::ArrowRecord> shaped(count), mirrored(withImages ? count : 0);
    std::memcpy(points.data(), queries.data(), count * kQueryRecordBytes);
    const std::size_t done = plot::ShapeArrows(points, shaped, mirrored);
    if (done == 0)
        return 0;
    // Bytes after the last finished arrow keep what the caller had there.
    std::memcpy(arrows.data(), shaped.data(), done * kArrowRecordBytes);
    if (withImages)
        std::memcpy(images.data(), mirrored.data(), done * kArrowRecordBytes);
    return done;
}

std::size_t PointsSideBySide() { return field::FastFieldLanes(); }

} // namespace app
