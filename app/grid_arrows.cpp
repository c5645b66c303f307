#include "app/grid_arrows.h"

#include <vector>

#include "plot/plot.h"

namespace app {

std::optional<ArrowRecord> ShapeArrowAt(const GridQuery& query) {
    ArrowRecord record;
    if (ShapeArrowsAt({&query, 1}, {&record, 1}) == 0)
        return std::nullopt;
    return record;
}

std::size_t ShapeArrowsAt(std::span<const GridQuery> queries, std::span<ArrowRecord> records) {
    std::vector<std::optional<plot::GridArrow>> arrows(queries.size());
    const std::size_t shaped = plot::ShapeGridArrows(queries, arrows);
    for (std::size_t i = 0; i < shaped; ++i) {
        const plot::ArrowGlyph& g = arrows[i]->glyph;
        records[i] = {g.penWidth, g.drawn ? 1 : 0, g.x1, g.y1, g.x2, g.y2,
                      g.head1X, g.head1Y, g.head2X, g.head2Y, arrows[i]->magnitude};
    }
    return shaped;
}

std::size_t PointsSideBySide() { return field::FastFieldLanes(); }

} // namespace app
