#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "field/fast_field.h"
#include "field/field_state.h"
#include "field/integration.h"
#include "field/mirror.h"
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

// The walk's points run from -10 to 10 m in whole metres on both axes, as
// single-precision counters stepping by one would: every whole number in
// that range is exact in single precision, so the counters take exactly
// these values.
constexpr int kGridFirst = -10, kGridLast = 10;

} // namespace

std::optional<float> FieldDirection(float fieldX, float fieldY) {
    if (fieldX == 0.0f) {
        if (fieldY == 0.0f)
            return std::nullopt;
        return StoreSingle(Atan(fieldY > 0.0f ? __builtin_inf() : -__builtin_inf()));
    }
    return StoreSingle(Atan(platform::RoundDouble(platform::Divide(fieldY, fieldX))));
}

ArrowRecord GlyphBetween(int x1, int y1, int x2, int y2, float w) {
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
    ArrowRecord glyph{};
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

void EmitArrow(platform::Canvas& canvas, const ArrowRecord& arrow) {
    canvas.SetPenWidth(arrow.penWidth);
    if (arrow.drawn != 0) {
        DrawLine(canvas, arrow.x1, arrow.y1, arrow.x2, arrow.y2);
        DrawLine(canvas, arrow.x2, arrow.y2, arrow.head1X, arrow.head1Y);
        DrawLine(canvas, arrow.x2, arrow.y2, arrow.head2X, arrow.head2Y);
    }
    canvas.SetPenWidth(1);
}

void DrawArrow(platform::Canvas& canvas, int x1, int y1, int x2, int y2, float w) {
    EmitArrow(canvas, GlyphBetween(x1, y1, x2, y2, w));
}

std::vector<field::FieldQuery> GridQueries(const field::FieldState& wire) {
    std::vector<field::FieldQuery> queries;
    for (int y = kGridFirst; y <= kGridLast; ++y)
        for (int x = kGridFirst; x <= kGridLast; ++x)
            if (!OnWire(static_cast<float>(x), static_cast<float>(y), wire.WireLength))
                queries.push_back({wire.WireLength, wire.ChargeDensity, static_cast<float>(x), static_cast<float>(y)});
    return queries;
}

ArrowRecord ArrowForField(const field::FieldQuery& query, const field::FieldValue& value) {
    field::FieldValue field = value;
    if (Extended(field.magnitude) * 0.5 > 1)
        field.x = StoreSingle(field.x * kShortening);
    if (Extended(field.magnitude) * 0.5 > 1)
        field.y = StoreSingle(field.y * kShortening);

    const float x = query.x, y = query.y;
    float sx = x, sy = y;
    // Beside the wire the arrow starts half a metre along the field line toward it.
    if (OnWireColumn(x, query.wireLength) && std::abs(WholeMetres(y)) == 1) {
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
    ArrowRecord arrow = GlyphBetween(ToPixelX(sx), ToPixelY(sy), ToPixelX(tx), ToPixelY(ty), w);
    arrow.magnitude = value.magnitude;
    return arrow;
}

ArrowWalk::ArrowWalk(const field::FieldState& wire)
    : queries_(GridQueries(wire)), arrows_(queries_.size()), arrived_(queries_.size(), 0),
      firstFault_(queries_.size()) {
    // The rows above the line are whole, so a point's image is the one in
    // the same column of the mirrored row.
    std::size_t firstAbove = 0;
    while (firstAbove < queries_.size() && queries_[firstAbove].y <= 0)
        ++firstAbove;
    const auto column = [](float x) { return static_cast<std::size_t>(WholeMetres(x) - kGridFirst); };
    constexpr std::size_t kRow = kGridLast - kGridFirst + 1;
    for (std::size_t i = 0; i < firstAbove; ++i) {
        const float y = queries_[i].y;
        images_.push_back(y < 0 ? firstAbove + static_cast<std::size_t>(-WholeMetres(y) - 1) * kRow + column(queries_[i].x)
                                : queries_.size());
    }
}

void ArrowWalk::Arrive(std::size_t first, std::span<const ArrowRecord> arrows, bool faultsNext,
                       std::span<const ArrowRecord> images) {
    if (first > queries_.size())
        return;
    const std::size_t count = std::min(arrows.size(), queries_.size() - first);
    std::copy_n(arrows.begin(), count, arrows_.begin() + static_cast<std::ptrdiff_t>(first));
    std::fill_n(arrived_.begin() + static_cast<std::ptrdiff_t>(first), count, 1);
    for (std::size_t k = 0; k < count && k < images.size() && first + k < images_.size(); ++k) {
        const std::size_t image = images_[first + k];
        if (image < queries_.size()) {
            arrows_[image] = images[k];
            arrived_[image] = 1;
        }
    }
    const std::size_t next = first + count;
    if (faultsNext && next < queries_.size()) {
        arrived_[next] = 1;
        firstFault_ = std::min(firstFault_, next);
    }
}

void ArrowWalk::DrawArrived(platform::Canvas& canvas) {
    std::size_t to = drawn_;
    while (to < firstFault_ && to < queries_.size() && arrived_[to])
        ++to;
    // From the first faulting point on the walk integrates by itself: it
    // raises there, as the uninterrupted walk does.
    if (to == firstFault_)
        to = queries_.size();
    for (; drawn_ < to; ++drawn_) {
        const field::FieldQuery& query = queries_[drawn_];
        const ArrowRecord arrow =
            drawn_ < firstFault_ ? arrows_[drawn_] : ArrowForField(query, field::FieldChecked(query));
        EmitArrow(canvas, arrow);
        if (arrow.drawn != 0) {
            ++tally_.visible;
            if (!tally_.strongest || arrow.magnitude > tally_.strongest->magnitude)
                tally_.strongest = StrongestArrow{query.x, query.y, arrow.magnitude};
        }
    }
}

std::optional<float> ArrowWalk::DrawnMagnitude(float x, float y) const {
    const std::size_t end = std::min(drawn_, firstFault_);
    for (std::size_t i = 0; i < end; ++i)
        if (queries_[i].x == x && queries_[i].y == y)
            return arrows_[i].magnitude;
    return std::nullopt;
}

std::size_t ShapeArrows(std::span<const field::FieldQuery> queries, std::span<ArrowRecord> arrows,
                        std::span<ArrowRecord> images) noexcept {
    std::vector<std::optional<field::FieldValue>> fields(queries.size());
    field::FastFields(queries, fields);
    for (std::size_t i = 0; i < queries.size(); ++i) {
        if (!fields[i])
            return i;
        try {
            arrows[i] = ArrowForField(queries[i], *fields[i]);
            // Shaping faults as its mirror does (magnitudes alone decide);
            // were it ever to fault alone, the point would count as faulting
            // and the walk would work out the rest itself, as right if slower.
            const field::FieldQuery& q = queries[i];
            if (i < images.size() && q.y < 0)
                images[i] = ArrowForField({q.wireLength, q.chargeDensity, q.x, -q.y}, field::MirroredField(*fields[i]));
        } catch (const platform::PlatformError&) {
            return i;  // the walk meets the same fault at this point and raises it
        }
    }
    return queries.size();
}

void WorkOutArrows(ArrowWalk& walk) {
    // Points go out in batches as wide as the lanes that work their fields
    // out side by side; those below the line bring their images' arrows.
    const std::span<const field::FieldQuery> queries(walk.Queries().data(), walk.WorkedOutPoints());
    const std::size_t batch = field::FastFieldLanes();
    const std::size_t batches = (queries.size() + batch - 1) / batch;
    std::vector<ArrowRecord> arrows(queries.size()), images(queries.size());
    std::vector<std::size_t> shaped(batches, 0);
    const auto points = [&](std::size_t b) { return std::min(batch, queries.size() - b * batch); };
    const auto part = [&](std::vector<ArrowRecord>& records, std::size_t b, std::size_t count) {
        return std::span<ArrowRecord>(records.data() + b * batch, count);
    };
    const std::size_t failed = platform::ParallelInOrder(
        batches,
        [&](std::size_t b) {
            shaped[b] = ShapeArrows(queries.subspan(b * batch, points(b)), part(arrows, b, points(b)),
                                    part(images, b, points(b)));
            return shaped[b] == points(b);
        },
        field::WorthSharing(queries));
    // Batches after the failing one may not have run: the walk needs none of them.
    for (std::size_t b = 0; b < batches && b <= failed; ++b)
        walk.Arrive(b * batch, part(arrows, b, shaped[b]), shaped[b] < points(b), part(images, b, shaped[b]));
}

void DrawFieldArrows(platform::Canvas& canvas, ArrowWalk& walk) {
    WorkOutArrows(walk);
    walk.DrawArrived(canvas);
}

} // namespace plot
