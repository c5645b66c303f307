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

#include <QImage>
#include <QJsonObject>
#include <QString>

#include "app/explore_texts.h"

class QChart;

namespace ui {

// The chart of `words.member` of `record`, for the caller to own.
QChart* MakeExploreChart(const app::ChartWords& words, const QJsonObject& record);

// The chart as a picture for a worksheet: its title and the record's
// heading above, the chart with its axes' titles and key, and `caption`
// (the wire and the chart's sentence) below, on white; `scale` device
// pixels to a pixel of the picture, everything drawn anew at that size.
QImage ChartPicture(const app::ChartWords& words, const QJsonObject& record, const QString& caption, int scale);

// The size of a chart in such a picture, in its pixels.
inline constexpr int kPictureChartWidth = 640;
inline constexpr int kPictureChartHeight = 420;

} // namespace ui
