#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "field/field_state.h"
#include "field/integration.h"
#include "field/parallel_fields.h"
#include "platform/fpu.h"
#include "plot/plot.h"

namespace plot {

using field::FieldState;
using platform::StoreSingle;

namespace {

// The extended reciprocal of the double nearest 1.2: arrows of fields above
// 2 N/C are drawn 1/1.2 as long.
constexpr long double kShortening = 1.0L / static_cast<long double>(1.2);
constexpr long double kHeadPerField = 0.4L;  // head size in metres per N/C
constexpr double kNudge = 1e-6;              // keeps a vertical shaft's slope finite
constexpr double kHeadHalfAngleTangent = 1.0 / 3.0;
constexpr double kDrawThreshold = 0.05;      // head sizes not above this draw nothing
constexpr long double kPixelOffsetX = 370.0L, kPixelOffsetY = 200.0L;

// atan, sin and cos take a double and their result is kept in extended.
long double Atan(double v) { return std::atan(static_cast<long double>(v)); }
long double Cos(double v) { return std::cos(static_cast<long double>(v)); }
long double Sin(double v) { return std::sin(static_cast<long double>(v)); }

struct HeadPoint {
    int x, y;
};

// One head stroke's end: length w back from the tip (d = -1 or +1) at angle a.
HeadPoint HeadEnd(float a, int d, float w, float tipX, float tipY) {
    const long double back = static_cast<long double>(d) * w;
    const float hx = StoreSingle(Cos(a) * back + tipX);
    const float hy = StoreSingle(Sin(a) * back + tipY);
    return {ToPixelX(hx), ToPixelY(hy)};
}

bool OnWireColumn(float x) {
    const long double halfLength = static_cast<long double>(FieldState.WireLength) * 0.5L;
    return halfLength >= std::abs(static_cast<int>(std::trunc(x)));
}

// Beside the wire the arrow starts half a metre along the field line toward it.
void ShiftTowardWire(float& sx, float& sy) {
    const std::optional<float> theta = FieldDirection(FieldState.FieldX, FieldState.FieldY);
    if (!theta)
        return;
    const int k = static_cast<long double>(FieldState.PointX) > static_cast<long double>(1e-6) ? -1 : 1;
    const long double step = k * 0.5L;
    sx = StoreSingle(Cos(*theta) * step + sx);
    sy = StoreSingle(Sin(*theta) * step + sy);
}

bool OnWire(float x, float y) { return y == 0.0f && OnWireColumn(x); }

// The walk's points, bottom row first and left to right, as the counters
// PointX and PointY step through them.
constexpr int kGridFirst = -10, kGridLast = 10;

void VisitGridPoint(platform::Canvas& canvas, const std::optional<field::FieldValue>& precomputed) {
    if (precomputed) {
        FieldState.FieldX = precomputed->x;
        FieldState.FieldY = precomputed->y;
        FieldState.FieldMagnitude = precomputed->magnitude;
    } else {
        field::ComputeFieldChecked();  // raises the fault the fast form declined at
    }
    if (static_cast<long double>(FieldState.FieldMagnitude) * 0.5L > 1.0L)
        FieldState.FieldX = StoreSingle(FieldState.FieldX * kShortening);
    if (static_cast<long double>(FieldState.FieldMagnitude) * 0.5L > 1.0L)
        FieldState.FieldY = StoreSingle(FieldState.FieldY * kShortening);

    float sx = FieldState.PointX, sy = FieldState.PointY;
    if (OnWireColumn(FieldState.PointX) && std::abs(static_cast<int>(std::trunc(FieldState.PointY))) == 1)
        ShiftTowardWire(sx, sy);
    const float tx = StoreSingle(static_cast<long double>(sx) + FieldState.FieldX);
    const float ty = StoreSingle(static_cast<long double>(sy) + FieldState.FieldY);
    const float w = StoreSingle(kHeadPerField * FieldState.FieldMagnitude);
    DrawArrow(canvas, ToPixelX(sx), ToPixelY(sy), ToPixelX(tx), ToPixelY(ty), w);
}

} // namespace

std::optional<float> FieldDirection(float fieldX, float fieldY) {
    if (fieldX == 0.0f) {
        if (fieldY == 0.0f)
            return std::nullopt;
        return StoreSingle(Atan(fieldY > 0.0f ? INFINITY : -INFINITY));
    }
    return StoreSingle(Atan(platform::RoundDouble(platform::Divide(fieldY, fieldX))));
}

void DrawArrow(platform::Canvas& canvas, int x1, int y1, int x2, int y2, float w) {
    const float sx = ToMetresX(x1), sy = ToMetresY(y1);
    float tx = ToMetresX(x2);
    const float ty = ToMetresY(y2);
    if (static_cast<long double>(tx) - sx == 0.0L)
        tx = StoreSingle(static_cast<long double>(tx) + kNudge);

    const float slope = StoreSingle(platform::Divide(static_cast<long double>(ty) - sy,
                                                     static_cast<long double>(tx) - sx));
    const float phi = StoreSingle(Atan(slope));
    const long double halfAngle = Atan(kHeadHalfAngleTangent);
    const float a1 = StoreSingle(halfAngle + phi);
    const float a2 = StoreSingle(phi - halfAngle);
    // Multiplying by d turns the strokes back from the tip toward the start.
    const int d = tx >= sx ? -1 : 1;
    if (w > 1.0f)
        w = 1.0f;
    canvas.SetPenWidth(w >= 1.0f ? 1 : 0);  // trunc(w) of a head size capped at 1
    const HeadPoint h1 = HeadEnd(a1, d, w, tx, ty);
    const HeadPoint h2 = HeadEnd(a2, d, w, tx, ty);
    if (static_cast<double>(w) > kDrawThreshold) {
        DrawLine(canvas, x1, y1, x2, y2);
        DrawLine(canvas, x2, y2, h1.x, h1.y);
        DrawLine(canvas, x2, y2, h2.x, h2.y);
    }
    canvas.SetPenWidth(1);
}

std::vector<field::FieldQuery> GridQueries() {
    std::vector<field::FieldQuery> queries;
    for (int y = kGridFirst; y <= kGridLast; ++y)
        for (int x = kGridFirst; x <= kGridLast; ++x)
            if (!OnWire(static_cast<float>(x), static_cast<float>(y)))
                queries.push_back({FieldState.WireLength, FieldState.ChargeDensity, static_cast<float>(x),
                                   static_cast<float>(y)});
    return queries;
}

void DrawGridArrows(platform::Canvas& canvas, const GridFields& fields) {
    std::size_t next = 0;
    for (FieldState.PointY = kGridFirst; FieldState.PointY <= kGridLast;
         FieldState.PointY = StoreSingle(static_cast<long double>(FieldState.PointY) + 1.0L)) {
        for (FieldState.PointX = kGridFirst; FieldState.PointX <= kGridLast;
             FieldState.PointX = StoreSingle(static_cast<long double>(FieldState.PointX) + 1.0L)) {
            if (OnWire(FieldState.PointX, FieldState.PointY))
                continue;
            VisitGridPoint(canvas, next < fields.size() ? fields[next] : std::nullopt);
            ++next;
        }
    }
}

void DrawFieldArrows(platform::Canvas& canvas) {
    // Computed ahead on every core, drawn strictly in walk order.
    DrawGridArrows(canvas, field::FastFieldsInOrder(GridQueries()));
}

void DrawFieldArrowsSequential(platform::Canvas& canvas) { DrawGridArrows(canvas, {}); }

} // namespace plot
