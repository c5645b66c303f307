#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "field/fast_field.h"
#include "field/field_state.h"
#include "field/integration.h"
#include "platform/extended_math.h"
#include "platform/fpu.h"
#include "platform/parallel.h"
#include "plot/plot.h"

namespace plot {

using platform::Extended;
using platform::StoreSingle;

namespace {

// The extended reciprocal of the double nearest 1.2: arrows of fields above
// 2 N/C are drawn 1/1.2 as long.
constexpr Extended kShortening = Extended(1) / Extended(1.2);
// Head size in metres per N/C: the extended number nearest 0.4.
constexpr Extended kHeadPerField = Extended(2) / Extended(5);
constexpr double kNudge = 1e-6;              // keeps a vertical shaft's slope finite
constexpr double kHeadHalfAngleTangent = 1.0 / 3.0;
constexpr double kDrawThreshold = 0.05;      // head sizes not above this draw nothing

// atan, sin and cos take a double and their result is kept in extended;
// they are our own, so every processor draws the same arrows.
using platform::Atan;
using platform::Cos;
using platform::Sin;

// The head strokes leave the shaft at atan(1/3) on either side.
Extended HeadHalfAngle() {
    static const Extended angle = Atan(kHeadHalfAngleTangent);
    return angle;
}

// One head stroke's end: length w back from the tip (d = -1 or +1) at angle a.
void HeadEnd(float a, int d, float w, float tipX, float tipY, int& x, int& y) {
    const Extended back = Extended(d) * w;
    x = ToPixelX(StoreSingle(Cos(a) * back + tipX));
    y = ToPixelY(StoreSingle(Sin(a) * back + tipY));
}

// Whole metres toward zero; x is a grid coordinate, far inside the int range.
int WholeMetres(float x) { return static_cast<int>(std::trunc(x)); }

bool OnWireColumn(float x, float wireLength) {
    const Extended halfLength = Extended(wireLength) * 0.5;
    return halfLength >= std::abs(WholeMetres(x));
}

bool OnWire(float x, float y, float wireLength) { return y == 0.0f && OnWireColumn(x, wireLength); }

// The walk's points, bottom row first and left to right, as the counters
// PointX and PointY step through them.
constexpr int kGridFirst = -10, kGridLast = 10;

GridArrow ArrowAtGridPoint(float x, float y, float wireLength, field::FieldValue field) {
    if (Extended(field.magnitude) * 0.5 > 1)
        field.x = StoreSingle(field.x * kShortening);
    if (Extended(field.magnitude) * 0.5 > 1)
        field.y = StoreSingle(field.y * kShortening);

    float sx = x, sy = y;
    // Beside the wire the arrow starts half a metre along the field line toward it.
    if (OnWireColumn(x, wireLength) && std::abs(WholeMetres(y)) == 1) {
        if (const std::optional<float> theta = FieldDirection(field.x, field.y)) {
            const int k = Extended(x) > Extended(1e-6) ? -1 : 1;
            const Extended step = Extended(k) * 0.5;
            sx = StoreSingle(Cos(*theta) * step + sx);
            sy = StoreSingle(Sin(*theta) * step + sy);
        }
    }
    const float tx = StoreSingle(Extended(sx) + field.x);
    const float ty = StoreSingle(Extended(sy) + field.y);
    const float w = StoreSingle(kHeadPerField * field.magnitude);
    return {field, ShapeArrow(ToPixelX(sx), ToPixelY(sy), ToPixelX(tx), ToPixelY(ty), w)};
}

// The walk itself, drawing the points numbered [from, to) in walk order.
// `arrowAt(i, x, y)` gives the arrow of the i-th integrated point when it is
// known ahead; otherwise the point is integrated there with the checked
// integration, which raises whatever fault it meets. Only a walk that runs
// to the end of the grid leaves the counters where one whole walk does.
// Counts the visible arrows it draws into `tally`.
template <typename ArrowSource>
void WalkGrid(platform::Canvas& canvas, field::FieldState& state, std::size_t from, std::size_t to,
              WalkTally& tally, ArrowSource arrowAt) {
    std::size_t index = 0;
    for (state.PointY = kGridFirst; state.PointY <= kGridLast;
         state.PointY = StoreSingle(Extended(state.PointY) + 1)) {
        for (state.PointX = kGridFirst; state.PointX <= kGridLast;
             state.PointX = StoreSingle(Extended(state.PointX) + 1)) {
            const float x = state.PointX, y = state.PointY;
            if (OnWire(x, y, state.WireLength))
                continue;
            const std::size_t i = index++;
            if (i >= to)
                return;
            if (i < from)
                continue;
            std::optional<GridArrow> arrow = arrowAt(i, x, y);
            if (!arrow) {
                field::ComputeFieldChecked(state);
                arrow = ArrowAtGridPoint(x, y, state.WireLength,
                                         {state.FieldX, state.FieldY, state.FieldMagnitude});
            }
            state.FieldX = arrow->stored.x;
            state.FieldY = arrow->stored.y;
            state.FieldMagnitude = arrow->stored.magnitude;
            EmitArrow(canvas, arrow->glyph);
            if (arrow->glyph.drawn) {
                ++tally.visible;
                if (!tally.strongest || arrow->stored.magnitude > tally.strongest->magnitude)
                    tally.strongest = StrongestArrow{x, y, arrow->stored.magnitude};
            }
        }
    }
}

constexpr std::size_t kWholeGrid = static_cast<std::size_t>(-1);

} // namespace

std::optional<float> FieldDirection(float fieldX, float fieldY) {
    if (fieldX == 0.0f) {
        if (fieldY == 0.0f)
            return std::nullopt;
        return StoreSingle(Atan(fieldY > 0.0f ? __builtin_inf() : -__builtin_inf()));
    }
    return StoreSingle(Atan(platform::RoundDouble(platform::Divide(fieldY, fieldX))));
}

ArrowGlyph ShapeArrow(int x1, int y1, int x2, int y2, float w) {
    const float sx = ToMetresX(x1), sy = ToMetresY(y1);
    float tx = ToMetresX(x2);
    const float ty = ToMetresY(y2);
    if (Extended(tx) - sx == 0)
        tx = StoreSingle(Extended(tx) + kNudge);

    const float slope = StoreSingle(platform::Divide(Extended(ty) - sy, Extended(tx) - sx));
    const float phi = StoreSingle(Atan(slope));
    const float a1 = StoreSingle(HeadHalfAngle() + phi);
    const float a2 = StoreSingle(phi - HeadHalfAngle());
    // Multiplying by d turns the strokes back from the tip toward the start.
    const int d = tx >= sx ? -1 : 1;
    if (w > 1.0f)
        w = 1.0f;
    ArrowGlyph glyph{};
    glyph.penWidth = w >= 1.0f ? 1 : 0;  // trunc(w) of a head size capped at 1
    glyph.drawn = static_cast<double>(w) > kDrawThreshold;
    glyph.x1 = x1;
    glyph.y1 = y1;
    glyph.x2 = x2;
    glyph.y2 = y2;
    HeadEnd(a1, d, w, tx, ty, glyph.head1X, glyph.head1Y);
    HeadEnd(a2, d, w, tx, ty, glyph.head2X, glyph.head2Y);
    return glyph;
}

void EmitArrow(platform::Canvas& canvas, const ArrowGlyph& glyph) {
    canvas.SetPenWidth(glyph.penWidth);
    if (glyph.drawn) {
        DrawLine(canvas, glyph.x1, glyph.y1, glyph.x2, glyph.y2);
        DrawLine(canvas, glyph.x2, glyph.y2, glyph.head1X, glyph.head1Y);
        DrawLine(canvas, glyph.x2, glyph.y2, glyph.head2X, glyph.head2Y);
    }
    canvas.SetPenWidth(1);
}

void DrawArrow(platform::Canvas& canvas, int x1, int y1, int x2, int y2, float w) {
    EmitArrow(canvas, ShapeArrow(x1, y1, x2, y2, w));
}

std::vector<field::FieldQuery> GridQueries(const field::FieldState& state) {
    std::vector<field::FieldQuery> queries;
    for (int y = kGridFirst; y <= kGridLast; ++y)
        for (int x = kGridFirst; x <= kGridLast; ++x)
            if (!OnWire(static_cast<float>(x), static_cast<float>(y), state.WireLength))
                queries.push_back({state.WireLength, state.ChargeDensity, static_cast<float>(x),
                                   static_cast<float>(y)});
    return queries;
}

std::optional<GridArrow> ShapeGridArrow(const field::FieldQuery& query,
                                        const std::optional<field::FieldValue>& field) {
    if (!field)
        return std::nullopt;
    try {
        return ArrowAtGridPoint(query.x, query.y, query.wireLength, *field);
    } catch (const platform::PlatformError&) {
        return std::nullopt;  // the walk meets the same fault at this point and raises it
    }
}

ArrowWalk::ArrowWalk(const field::FieldState& state)
    : queries_(GridQueries(state)), arrows_(queries_.size()), arrived_(queries_.size(), 0),
      firstFault_(queries_.size()) {}

void ArrowWalk::Arrive(std::size_t index, const std::optional<GridArrow>& arrow) {
    if (index >= queries_.size())
        return;
    arrows_[index] = arrow;
    arrived_[index] = 1;
    if (!arrow && index < firstFault_)
        firstFault_ = index;
}

void ArrowWalk::DrawArrived(platform::Canvas& canvas, field::FieldState& state) {
    std::size_t to = drawn_;
    while (to < firstFault_ && to < queries_.size() && arrived_[to])
        ++to;
    // From the first faulting point on the walk integrates by itself: it
    // raises there, as the uninterrupted walk does.
    if (to == firstFault_)
        to = queries_.size();
    if (to == drawn_ && to != queries_.size())
        return;
    WalkGrid(canvas, state, drawn_, to, tally_, [&](std::size_t i, float, float) -> std::optional<GridArrow> {
        return i < firstFault_ ? arrows_[i] : std::nullopt;
    });
    drawn_ = to;
}

void WorkOutArrows(ArrowWalk& walk) {
    // Points after the first faulting one are not needed: the walk stops there.
    const std::vector<field::FieldQuery>& queries = walk.Queries();
    std::vector<std::optional<GridArrow>> arrows(queries.size());
    const std::size_t firstFault = platform::ParallelInOrder(queries.size(), [&](std::size_t i) {
        arrows[i] = ShapeGridArrow(queries[i], field::FastField(queries[i]));
        return arrows[i].has_value();
    });
    for (std::size_t i = 0; i <= firstFault && i < queries.size(); ++i)
        walk.Arrive(i, arrows[i]);
}

void DrawFieldArrows(platform::Canvas& canvas, field::FieldState& state) {
    // Every arrow is worked out ahead on all cores; the walk then only draws,
    // strictly in order.
    ArrowWalk walk(state);
    WorkOutArrows(walk);
    walk.DrawArrived(canvas, state);
}

void DrawFieldArrowsSequential(platform::Canvas& canvas, field::FieldState& state) {
    WalkTally tally;
    WalkGrid(canvas, state, 0, kWholeGrid, tally, [](std::size_t, float, float) { return std::optional<GridArrow>(); });
}

} // namespace plot
