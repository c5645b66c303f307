/*
 * Works out one arrow from its query: the fast field goes to the plot's shaping, and the glyph is
 * flattened into plain numbers.
 */
#include "app/grid_arrows.h"

#include "plot/plot.h"

namespace app {

std::optional<ArrowRecord> ShapeArrowAt(const GridQuery& query) {
    const std::optional<plot::GridArrow> arrow = plot::ShapeGridArrow(query, field::FastField(query));
    if (!arrow)
        return std::nullopt;
    const plot::ArrowGlyph& g = arrow->glyph;
    // Positional initialization: the values must follow ArrowRecord's member order.
    return ArrowRecord{g.penWidth, g.drawn ? 1 : 0, g.x1, g.y1, g.x2, g.y2,
                       g.head1X, g.head1Y, g.head2X, g.head2Y, arrow->magnitude};
}

} // namespace app
