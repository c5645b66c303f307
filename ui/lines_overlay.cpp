#include "ui/lines_overlay.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>

#include "app/explore_texts.h"
#include "app/window_layout.h"
#include "ui/core_text.h"

namespace ui {

namespace {

const QRect kArea(app::kShape1.left, app::kShape1.top, app::kShape1.width, app::kShape1.height);
const double kSize = app::kShape1.width;  // a square

// The colours the page's overlay has: 5.5:1 or more on the area's white,
// apart from the black arrows and the blue wire and from each other in
// every common kind of colour vision.
const QColor kFieldColour(0xA3, 0x3B, 0x8F);
const QColor kEquipotentialColour(0x00, 0x77, 0x5A);
constexpr double kLabelPixels = 11;
constexpr double kLabelHeight = 13;
// White around a label's letters, so that it reads over arrows and lines.
constexpr double kLabelHalo = 3;

QFont LabelFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(static_cast<int>(kLabelPixels));
    return font;
}

QPointF ToPixels(const QJsonValue& point) {
    const QJsonArray xy = point.toArray();
    const double home = app::kProbeCursor.home + 0.5, leap = app::kProbeCursor.leap;
    return {home + leap * xy.at(0).toDouble(), home - leap * xy.at(1).toDouble()};
}

// The part of the segment from `a` to `b` inside `box`, as the fractions of
// its length where it enters and leaves it (Liang and Barsky); none where it
// misses it.
std::optional<std::pair<double, double>> SpanIn(QPointF a, QPointF b, const QRectF& box) {
    double enters = 0, leaves = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const std::pair<double, double> sides[] = {{-dx, a.x() - box.left()},
                                               {dx, box.right() - a.x()},
                                               {-dy, a.y() - box.top()},
                                               {dy, box.bottom() - a.y()}};
    for (const auto& [p, q] : sides) {
        if (p == 0) {
            if (q < 0)
                return std::nullopt;
        } else if (p < 0) {
            enters = std::max(enters, q / p);
        } else {
            leaves = std::min(leaves, q / p);
        }
    }
    if (enters > leaves)
        return std::nullopt;
    return std::pair{enters, leaves};
}

QPointF Along(QPointF a, QPointF b, double t) { return a + (b - a) * t; }

// The pieces of a line that lie in `box`. Far points (the ellipses of a
// long wire reach millions of pixels) never reach the painter, whose
// rasteriser works in fixed point.
std::vector<QPolygonF> PiecesIn(const QPolygonF& line, const QRectF& box) {
    std::vector<QPolygonF> pieces;
    QPolygonF piece;
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        const auto span = SpanIn(line[i], line[i + 1], box);
        if (!span) {
            if (!piece.isEmpty())
                pieces.push_back(std::exchange(piece, {}));
            continue;
        }
        if (piece.isEmpty())
            piece << Along(line[i], line[i + 1], span->first);
        piece << Along(line[i], line[i + 1], span->second);
        if (span->second < 1)
            pieces.push_back(std::exchange(piece, {}));
    }
    if (!piece.isEmpty())
        pieces.push_back(piece);
    return pieces;
}

// Places along the pieces, a few pixels apart, inside the area: where a
// label may go.
std::vector<QPointF> PlacesAlong(const std::vector<QPolygonF>& pieces) {
    constexpr double kStep = 6;
    const QRectF area(0, 0, kSize, kSize);
    std::vector<QPointF> places;
    for (const QPolygonF& piece : pieces)
        for (qsizetype i = 0; i + 1 < piece.size(); ++i) {
            const auto span = SpanIn(piece[i], piece[i + 1], area);
            if (!span)
                continue;
            const QPointF from = Along(piece[i], piece[i + 1], span->first);
            const QPointF to = Along(piece[i], piece[i + 1], span->second);
            const int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(to.x() - from.x(), to.y() - from.y()) / kStep)));
            for (int s = 0; s <= steps; ++s)
                places.push_back(Along(from, to, double(s) / steps));
        }
    return places;
}

// A label's box centred on a place, moved into the area where it would
// stick out of it.
QRectF LabelBox(QPointF place, double width) {
    const auto held = [](double v, double half) { return std::clamp(v, half, kSize - half); };
    const QPointF centre(held(place.x(), width / 2 + kLabelHalo), held(place.y(), kLabelHeight / 2 + kLabelHalo));
    return {centre.x() - width / 2, centre.y() - kLabelHeight / 2, width, kLabelHeight};
}

bool Overlap(const QRectF& a, const QRectF& b) {
    return a.adjusted(-kLabelHalo, -kLabelHalo, kLabelHalo, kLabelHalo).intersects(b);
}

// Labels go up and to the right of the wire where they can, so that they
// read as a scale along one line, each clear of those placed before it;
// where none is clear, at the best place all the same.
QRectF PlaceLabel(const std::vector<QPointF>& places, double width, const std::vector<QRectF>& placed) {
    constexpr double kPreferred = std::numbers::pi / 4;
    const double home = app::kProbeCursor.home;
    const auto rank = [&](QPointF p) {
        const double angle = std::atan2(home - p.y(), p.x() - home) - kPreferred;
        return std::abs(std::atan2(std::sin(angle), std::cos(angle)));
    };
    std::vector<QPointF> ordered = places;
    std::stable_sort(ordered.begin(), ordered.end(), [&](QPointF a, QPointF b) { return rank(a) < rank(b); });
    for (const QPointF& place : ordered) {
        const QRectF box = LabelBox(place, width);
        if (std::none_of(placed.begin(), placed.end(), [&](const QRectF& other) { return Overlap(box, other); }))
            return box;
    }
    return LabelBox(ordered.front(), width);
}

} // namespace

LinesDrawing DrawingOfLinesRecord(const QByteArray& json) {
    const QJsonObject record = QJsonDocument::fromJson(json).object();
    // Lines are kept a little beyond the area, so that their ends and joins
    // lie outside it.
    const QRectF kept = QRectF(0, 0, kSize, kSize).adjusted(-20, -20, 20, 20);
    const auto polygon = [](const QJsonValue& line) {
        QPolygonF pixels;
        for (const QJsonValue& point : line.toObject().value(QLatin1String("points")).toArray())
            pixels << ToPixels(point);
        return pixels;
    };
    LinesDrawing drawing;
    drawing.description = record.value(QLatin1String("description")).toString();
    for (const QJsonValue& line : record.value(QLatin1String("fieldLines")).toArray())
        for (QPolygonF& piece : PiecesIn(polygon(line), kept))
            drawing.fieldLines.push_back(std::move(piece));
    const QFontMetricsF metrics(LabelFont());
    std::vector<QRectF> placed;
    for (const QJsonValue& line : record.value(QLatin1String("equipotentials")).toArray()) {
        LinesDrawing::Equipotential equipotential;
        equipotential.pieces = PiecesIn(polygon(line), kept);
        const std::vector<QPointF> places = PlacesAlong(equipotential.pieces);
        if (places.empty())
            continue;
        equipotential.label = line.toObject().value(QLatin1String("label")).toString();
        const QRectF box = PlaceLabel(places, metrics.horizontalAdvance(equipotential.label), placed);
        placed.push_back(box);
        equipotential.labelAt = box.center();
        drawing.equipotentials.push_back(std::move(equipotential));
    }
    return drawing;
}

void PaintLines(QPainter& painter, const LinesDrawing& lines) {
    painter.save();
    painter.setClipRect(QRectF(0, 0, kSize, kSize));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kFieldColour, 1));
    for (const QPolygonF& line : lines.fieldLines)
        painter.drawPolyline(line);
    painter.setPen(QPen(kEquipotentialColour, 1));
    for (const LinesDrawing::Equipotential& equipotential : lines.equipotentials)
        for (const QPolygonF& piece : equipotential.pieces)
            painter.drawPolyline(piece);
    const QFont font = LabelFont();
    const QFontMetricsF metrics(font);
    for (const LinesDrawing::Equipotential& equipotential : lines.equipotentials) {
        QPainterPath text;
        const double width = metrics.horizontalAdvance(equipotential.label);
        const QPointF baseline(equipotential.labelAt.x() - width / 2,
                               equipotential.labelAt.y() + (metrics.ascent() - metrics.descent()) / 2);
        text.addText(baseline, font, equipotential.label);
        painter.strokePath(text, QPen(Qt::white, 2 * kLabelHalo, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.fillPath(text, kEquipotentialColour);
    }
    painter.restore();
}

LinesOverlay::LinesOverlay(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("LinesOverlay"));
    setGeometry(kArea);
    // Presses and the pointer's shape are the drawing area's, under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(CoreText(app::Say("lines.choice")));
    hide();
}

void LinesOverlay::SetLines(LinesDrawing lines) {
    lines_ = std::move(lines);
    setAccessibleDescription(lines_.description);
    update();
}

QImage LinesOverlay::Image() const {
    QImage image(kArea.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PaintLines(painter, lines_);
    return image;
}

void LinesOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintLines(painter, lines_);
}

} // namespace ui
