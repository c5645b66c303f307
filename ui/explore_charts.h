#pragma once
// The lesson's two charts as Qt Charts draws them, from the core's explore
// record (app/explore_record.h), both log-log:
//   "Near and far": E against the distance d from the wire's line, the
//     program's numerical E as dots, the exact E as a line, the infinite
//     line and the point charge dashed, the probed point ringed;
//   "How good is the method here": the relative error against the number of
//     Simpson intervals n, with single-precision sums and with double ones,
//     a dashed n^-4 guide, the program's n marked.
// The words (titles, axis titles, the key) come from app/explore_texts.h.

#include <optional>
#include <vector>

#include <QColor>
#include <QImage>
#include <QJsonObject>
#include <QPen>
#include <QString>
#include <QWidget>

#include "app/explore_texts.h"

class QChart;
class QPainter;

namespace ui {

// The chart of `words.member` of `record`, for the caller to own. Its key is
// drawn apart (ChartKey), in as many rows as its width needs: Qt Charts'
// own legend keeps to one row and cuts the names short.
QChart* MakeExploreChart(const app::ChartWords& words, const QJsonObject& record);

// An entry of a chart's key: a series' name and look.
struct KeyEntry {
    QString name;
    std::optional<QPen> line;    // none for dots alone
    std::optional<QColor> dot;   // a filled dot of `size`
    std::optional<QColor> ring;  // a ring of `size`
    double size = 0;
};
// The entries of a chart's named series, in the chart's order.
std::vector<KeyEntry> KeyOf(const QChart& chart);
// The height of the key in rows that fit `width`, and the key painted so
// from the painter's origin.
int KeyHeight(const std::vector<KeyEntry>& entries, int width);
void PaintKey(QPainter& painter, const std::vector<KeyEntry>& entries, int width);

// A chart's key on the screen, below the chart.
class ChartKey final : public QWidget {
    Q_OBJECT

public:
    explicit ChartKey(QWidget* parent);
    void SetEntries(std::vector<KeyEntry> entries);
    const std::vector<KeyEntry>& Entries() const { return entries_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return KeyHeight(entries_, width); }
    QSize sizeHint() const override { return {320, KeyHeight(entries_, 320)}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<KeyEntry> entries_;
};

// The chart as a picture for a worksheet: its title and the record's
// heading above, the chart with its axes' titles and key, and `caption`
// (the wire and the chart's sentence) below, on white; `scale` device
// pixels to a pixel of the picture, everything drawn anew at that size.
QImage ChartPicture(const app::ChartWords& words, const QJsonObject& record, const QString& caption, int scale);

// The size of a chart in such a picture, in its pixels, its key apart.
inline constexpr int kPictureChartWidth = 640;
inline constexpr int kPictureChartHeight = 380;

} // namespace ui
