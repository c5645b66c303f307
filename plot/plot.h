#pragma once
// The picture of the field: axes, wire and the arrow grid.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include "field/fast_field.h"
#include "field/field_state.h"
#include "platform/canvas.h"
#include "plot/coordinates.h"

namespace plot {

// The two axes across the drawing area and the eight tick marks at +-5 m.
void DrawAxes(platform::Canvas& canvas, const DrawingBounds& bounds);

// The wire as a blue bar 0.4 m thick. Leaves the pen black, the brush blue.
void DrawWire(platform::Canvas& canvas, const field::FieldState& state);

// One arrow from pixel (x1, y1) to pixel (x2, y2) with head size w metres:
// the pen width trunc(min(w, 1)) while it is drawn, then 1; nothing drawn
// unless w > 0.05.
void DrawArrow(platform::Canvas& canvas, int x1, int y1, int x2, int y2, float w);

// One arrow, ready to draw, and the field it stands for: the one record of
// an arrow from where it is shaped to where it is drawn. Plain 32-bit fields
// in a standard layout, so that it crosses any boundary (a thread, a worker,
// WebAssembly's memory) copied as it is.
struct ArrowRecord {
    std::int32_t penWidth;  // while the arrow is drawn
    std::int32_t drawn;     // 1 when the head size is above the threshold, else 0
    std::int32_t x1, y1, x2, y2;
    std::int32_t head1X, head1Y, head2X, head2Y;
    float magnitude;  // N/C, before the arrow is shortened; 0 for a glyph alone
    bool operator==(const ArrowRecord&) const = default;
};
static_assert(std::is_standard_layout_v<ArrowRecord> && std::is_trivially_copyable_v<ArrowRecord>);

// DrawArrow in two halves: the glyph worked out, and the glyph drawn.
ArrowRecord GlyphBetween(int x1, int y1, int x2, int y2, float w);
void EmitArrow(platform::Canvas& canvas, const ArrowRecord& arrow);

// atan(fieldY / fieldX), the field's angle turned into the right half-plane.
// A field with no x component points straight up or down (+-pi/2 by the sign
// of fieldY); a zero field has no direction. Neither faults: a grid point of
// a wire without charge, or without length, still gets its (empty) arrow.
std::optional<float> FieldDirection(float fieldX, float fieldY);

// The points the walk visits for the record's wire, in walk order: every
// whole-metre point but those of the x axis on the wire. The one list both
// the walk and whoever works arrows out ahead go by.
std::vector<field::FieldQuery> GridQueries(const field::FieldState& wire);

// The arrow of a grid point from the field there: the field shortened above
// 2 N/C, the start moved toward the wire beside it, the glyph shaped, the
// field's magnitude kept (by which the strongest is known). Raises the
// platform error that shaping meets.
ArrowRecord ArrowForField(const field::FieldQuery& query, const field::FieldValue& field);

// What the walk has drawn so far: how many arrows are visible (head above
// the threshold), and the first of the strongest among them in walk order.
struct StrongestArrow {
    float x, y;       // the grid point, m
    float magnitude;  // N/C, before shortening
};
struct WalkTally {
    std::size_t visible = 0;
    std::optional<StrongestArrow> strongest;
};

// The arrows of consecutive grid points, their fields worked out side by
// side (field::FastFields): arrows[i] for each point up to the first where
// the walk faults there (FastField declined, or shaping the arrow faults);
// and where `images` has room, images[i] for each point below the wire's
// line, the arrow of its mirror image (x, -y), whose field is its field
// mirrored (field/mirror.h). Returns how many points have an arrow. Reads
// nothing but its arguments, so any thread or process can work arrows out
// ahead of the walk.
std::size_t ShapeArrows(std::span<const field::FieldQuery> queries, std::span<ArrowRecord> arrows,
                        std::span<ArrowRecord> images = {}) noexcept;

// The walk in stages, for arrows worked out elsewhere and arriving in any
// order: each DrawArrived() draws every arrow whose turn has come, strictly
// in walk order, and stops at the first point whose arrow has not arrived.
// A point that ShapeArrows found to fault arrives as such: the walk
// integrates it with the checked integration, which raises that fault with
// every arrow before it drawn, and no point after it is ever needed.
//
// The grid is symmetric about the wire's line and the walk goes up from the
// bottom row: every point above the line comes after its mirror image below
// it, whose field mirrored is its own, to the bit, and whose fault is its
// own. So only the points up to the wire's row are worked out
// (WorkedOutPoints); each of those below the line brings the arrow of its
// image with it.
class ArrowWalk {
public:
    explicit ArrowWalk(const field::FieldState& wire);

    const std::vector<field::FieldQuery>& Queries() const { return queries_; }
    // The arrows of the points from `first` on, one a point, as ShapeArrows
    // gave them, and the arrows of their images above the line where
    // `images` holds them; where `faultsNext`, the point after the last of
    // them faults.
    void Arrive(std::size_t first, std::span<const ArrowRecord> arrows, bool faultsNext,
                std::span<const ArrowRecord> images = {});
    void DrawArrived(platform::Canvas& canvas);
    bool Finished() const { return drawn_ == queries_.size(); }
    // The points below the wire's line and on it, from the first: the ones
    // whose fields are worked out.
    std::size_t WorkedOutPoints() const { return images_.size(); }
    // How many of the points, from the first, still need working out: the
    // worked-out ones, or those up to the first known to fault, that one
    // included.
    std::size_t PointsNeeded() const { return std::min(WorkedOutPoints(), firstFault_ + 1); }
    const WalkTally& Drawn() const { return tally_; }
    // The field's magnitude at the grid point (x, y) as the walk drew it
    // from a worked-out arrow (or its image); none where it has not, or
    // where the walk integrated that point itself.
    std::optional<float> DrawnMagnitude(float x, float y) const;

private:
    std::vector<field::FieldQuery> queries_;
    std::vector<ArrowRecord> arrows_;
    std::vector<unsigned char> arrived_;
    // For each worked-out point, the index of its image above the line, or
    // the count where it has none (on the line).
    std::vector<std::size_t> images_;
    std::size_t firstFault_;  // the first point known to fault, or the count
    std::size_t drawn_ = 0;
    WalkTally tally_;
};

// Works out every point's arrow, on all cores where the work is worth
// sharing (field::WorthSharing), and hands them to the walk.
void WorkOutArrows(ArrowWalk& walk);

// The 21 x 21 grid of field arrows of the walk's wire, walked row by row from
// the bottom, left to right: every arrow the walk still needs worked out
// ahead (WorkOutArrows), then all drawn strictly in walk order. A fault stops
// the walk at its point with everything before it drawn. Changes nothing in
// the field record.
void DrawFieldArrows(platform::Canvas& canvas, ArrowWalk& walk);

} // namespace plot
