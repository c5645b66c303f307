#pragma once
// The field lines and equipotentials of the wire over the drawing area,
// while Explore asks for them: a transparent widget over Shape1 that paints
// the core's LinesRecord (app/explore_record.h), never into the window's
// retained picture. Presses go through it to the drawing area. The figure
// that Ctrl+C copies holds the lines only while they are shown
// (LinesOverlay::Image).

#include <vector>

#include <QImage>
#include <QPolygonF>
#include <QString>
#include <QWidget>

class QPainter;

namespace ui {

// A LinesRecord in pixels of the drawing area: a point (x, y) m lies at
// column 200 + 20 x, row 200 - 20 y, the pixels a probe at that point
// presses (drawn through their centres). Only what shows in the area, each
// equipotential with the place of its label.
struct LinesDrawing {
    struct Equipotential {
        std::vector<QPolygonF> pieces;
        QString label;
        QPointF labelAt;
    };
    std::vector<QPolygonF> fieldLines;
    std::vector<Equipotential> equipotentials;
    QString description;
};

// The drawing of a LinesRecord's JSON text.
LinesDrawing DrawingOfLinesRecord(const QByteArray& json);

// Paints `lines` with the painter's origin at the area's top-left corner,
// clipped to the area.
void PaintLines(QPainter& painter, const LinesDrawing& lines);

class LinesOverlay final : public QWidget {
    Q_OBJECT

public:
    // Over the drawing area of `window`, hidden and empty until shown.
    explicit LinesOverlay(QWidget* window);

    // The lines to paint; an empty drawing paints nothing.
    void SetLines(LinesDrawing lines);
    const LinesDrawing& Lines() const { return lines_; }
    bool HasLines() const { return !lines_.fieldLines.empty() || !lines_.equipotentials.empty(); }

    // The lines alone on a transparent square of the area's size.
    QImage Image() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LinesDrawing lines_;
};

} // namespace ui
