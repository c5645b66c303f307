#include "ui/explore_charts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QJsonArray>
#include <QPainter>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QScatterSeries>

#include "ui/core_text.h"

namespace ui {

namespace {

// A series of the record: NaN where it has null.
using Values = std::vector<double>;

Values ValuesOf(const QJsonValue& series) {
    Values values;
    for (const QJsonValue& value : series.toArray())
        values.push_back(value.isDouble() ? value.toDouble() : std::numeric_limits<double>::quiet_NaN());
    return values;
}

// Only positive values have a place on a logarithmic axis.
bool Drawable(double value) { return std::isfinite(value) && value > 0; }

QString Text(std::string_view text) { return CoreText(text); }

QFont ChartFont(int pixels, bool bold = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The page's colours: 3.8:1 or more on white, told apart by their dashes
// and marks as well.
const QColor kOrange(0xD5, 0x5E, 0x00);
const QColor kBlue(0x00, 0x72, 0xB2);
const QColor kGreen(0x00, 0x7A, 0x5A);
const QColor kGrey(0x55, 0x55, 0x55);
const QColor kBlack(0x00, 0x00, 0x00);
constexpr double kSeriesWidth = 1.5;

QPen Solid(const QColor& colour) { return QPen(colour, kSeriesWidth, Qt::SolidLine, Qt::FlatCap); }

// Dashes of `on` and `off` pixels.
QPen Dashed(const QColor& colour, double on, double off) {
    QPen pen = Solid(colour);
    pen.setDashPattern({on / kSeriesWidth, off / kSeriesWidth});
    return pen;
}

// The decades that hold every drawable value of `lists`, one at least.
std::pair<double, double> Decades(const std::vector<const Values*>& lists) {
    double low = std::numeric_limits<double>::infinity(), high = -low;
    for (const Values* list : lists)
        for (const double value : *list)
            if (Drawable(value)) {
                low = std::min(low, value);
                high = std::max(high, value);
            }
    if (!std::isfinite(low))
        return {1, 10};
    const double first = std::floor(std::log10(low));
    const double last = std::max(std::ceil(std::log10(high)), first + 1);
    return {std::pow(10.0, first), std::pow(10.0, last)};
}

// Adds series to a chart on its two logarithmic axes, each named once in
// the key.
class ChartSeries {
public:
    ChartSeries(QChart* chart, QLogValueAxis* x, QLogValueAxis* y) : chart_(chart), x_(x), y_(y) {}

    // A line through the drawable points; where values are missing it
    // breaks, and each run is a series of its own, named in the key once.
    void Line(std::string_view name, const Values& xs, const Values& ys, const QPen& pen, double dots = 0) {
        bool named = false;
        QLineSeries* run = nullptr;
        for (std::size_t i = 0; i < xs.size() && i < ys.size(); ++i) {
            if (!Drawable(xs[i]) || !Drawable(ys[i])) {
                run = nullptr;
                continue;
            }
            if (run == nullptr) {
                run = new QLineSeries;
                run->setPen(pen);
                if (dots > 0) {
                    run->setPointsVisible(true);
                    run->setMarkerSize(dots);
                }
                Add(run, named ? std::string_view() : name);
                named = true;
            }
            run->append(xs[i], ys[i]);
        }
    }

    // Filled dots of `size` pixels, or rings where `ring`.
    void Dots(std::string_view name, const Values& xs, const Values& ys, const QColor& colour, double size,
              bool ring = false) {
        auto* dots = new QScatterSeries;
        dots->setMarkerShape(QScatterSeries::MarkerShapeCircle);
        dots->setMarkerSize(size);
        dots->setPen(ring ? QPen(colour, kSeriesWidth) : QPen(Qt::NoPen));
        dots->setBrush(ring ? QBrush(Qt::NoBrush) : QBrush(colour));
        for (std::size_t i = 0; i < xs.size() && i < ys.size(); ++i)
            if (Drawable(xs[i]) && Drawable(ys[i]))
                dots->append(xs[i], ys[i]);
        Add(dots, name);
    }

private:
    void Add(QXYSeries* series, std::string_view name) {
        chart_->addSeries(series);
        series->attachAxis(x_);
        series->attachAxis(y_);
        series->setName(Text(name));
    }

    QChart* chart_;
    QLogValueAxis* x_;
    QLogValueAxis* y_;
};

// A logarithmic axis over `range` (powers of ten), labelled at every power
// of ten while no more than `labels` are wanted, else at every second,
// third... so that the labels never crowd into one another.
// How many labels an axis takes at most: a chart is a few hundred pixels
// wide and less high.
constexpr int kLabelsAcross = 12, kLabelsUp = 8;

QLogValueAxis* LogAxis(std::string_view title, std::pair<double, double> range, int labels) {
    auto* axis = new QLogValueAxis;
    const double decades = std::round(std::log10(range.second / range.first));
    const int step = std::max(1, static_cast<int>(std::ceil(decades / labels)));
    axis->setBase(std::pow(10.0, step));
    // A hair beyond the powers at the ends: the axis finds its first label
    // from the logarithm of its minimum, which rounds to a hair above -2 at
    // 0.01, and would leave that label out.
    axis->setRange(range.first * (1 - 1e-9), range.second * (1 + 1e-9));
    axis->setLabelFormat(QStringLiteral("%g"));
    axis->setTitleText(Text(title));
    axis->setTitleFont(ChartFont(12, true));
    axis->setLabelsFont(ChartFont(12));
    axis->setLabelsColor(QColor(0x22, 0x22, 0x22));
    axis->setGridLineColor(QColor(0xE2, 0xE2, 0xE2));
    axis->setMinorGridLineColor(QColor(0xF2, 0xF2, 0xF2));
    // Minor lines between the powers while they stay apart.
    axis->setMinorTickCount(step == 1 && decades <= 6 ? 8 : 0);
    return axis;
}

void AddProfile(QChart* chart, const QJsonObject& profile) {
    const Values d = ValuesOf(profile.value(QLatin1String("distances")));
    const Values numerical = ValuesOf(profile.value(QLatin1String("numerical")));
    const Values exact = ValuesOf(profile.value(QLatin1String("exact")));
    const Values line = ValuesOf(profile.value(QLatin1String("line")));
    const Values pointCharge = ValuesOf(profile.value(QLatin1String("pointCharge")));
    Values probedD, probedE;
    if (const QJsonObject probed = profile.value(QLatin1String("probed")).toObject(); !probed.isEmpty()) {
        probedD.push_back(probed.value(QLatin1String("d")).toDouble(std::nan("")));
        probedE.push_back(probed.value(QLatin1String("exact")).toDouble(std::nan("")));
    }
    // The shapes of the far and the near field are drawn where they come
    // within reach of the field; far from it they would stretch the axis
    // over decades that show nothing.
    auto* x = LogAxis(app::Say(app::kProfileChart.xTitle), Decades({&d}), kLabelsAcross);
    auto* y = LogAxis(app::Say(app::kProfileChart.yTitle), Decades({&numerical, &exact, &probedE}), kLabelsUp);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    ChartSeries series(chart, x, y);
    const app::ProfileKey& key = app::kProfileKey;
    series.Dots(app::Say(key.numerical), d, numerical, kOrange, 6);
    series.Line(app::Say(key.exact), d, exact, Solid(kBlack));
    series.Line(app::Say(key.line), d, line, Dashed(kBlue, 8, 4));
    series.Line(app::Say(key.pointCharge), d, pointCharge, Dashed(kGreen, 2, 3));
    if (!probedD.empty())
        series.Dots(app::Say(key.probed), probedD, probedE, kBlack, 11, true);
}

void AddMethod(QChart* chart, const QJsonObject& method) {
    const Values n = ValuesOf(method.value(QLatin1String("intervals")));
    const Values single = ValuesOf(method.value(QLatin1String("single")));
    const Values dbl = ValuesOf(method.value(QLatin1String("double")));
    const double programN = method.value(QLatin1String("programIntervals")).toDouble();
    const Values programError{method.value(QLatin1String("programError")).toDouble(std::nan(""))};
    // Simpson's rule's error falls as n^-4: the guide goes through the
    // double-precision error at the fewest intervals it has one for.
    Values guide(n.size(), std::nan(""));
    const auto first = std::find_if(dbl.begin(), dbl.end(), Drawable);
    if (first != dbl.end()) {
        const std::size_t at = static_cast<std::size_t>(first - dbl.begin());
        for (std::size_t i = 0; i < n.size(); ++i)
            guide[i] = dbl[at] * std::pow(n[at] / n[i], 4);
    }
    const std::pair<double, double> yRange = Decades({&single, &dbl, &programError});
    auto* x = LogAxis(app::Say(app::kMethodChart.xTitle), Decades({&n}), kLabelsAcross);
    auto* y = LogAxis(app::Say(app::kMethodChart.yTitle), yRange, kLabelsUp);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    ChartSeries series(chart, x, y);
    const app::MethodKey& key = app::kMethodKey;
    series.Line(app::Say(key.single), n, single, Solid(kOrange), 5);
    series.Line(app::Say(key.dbl), n, dbl, Solid(kBlue), 5);
    series.Line(app::Say(key.guide), n, guide, Dashed(kGrey, 6, 4));
    // The program's n as a line across the plot.
    series.Line(app::ProgramIntervalsKey(static_cast<int>(programN)), {programN, programN},
                {yRange.first, yRange.second}, Dashed(kBlack, 3, 3));
    if (Drawable(programError.front()))
        series.Dots(app::Say(key.programError), {programN}, programError, kBlack, 11, true);
}

} // namespace

QChart* MakeExploreChart(const app::ChartWords& words, const QJsonObject& record) {
    auto chart = std::make_unique<QChart>();
    chart->setTheme(QChart::ChartThemeLight);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setBackgroundBrush(Qt::white);
    chart->setMargins(QMargins(4, 8, 12, 4));
    chart->legend()->hide();
    const QJsonObject part = record.value(CoreText(words.member)).toObject();
    if (words.member == app::kProfileChart.member)
        AddProfile(chart.get(), part);
    else
        AddMethod(chart.get(), part);
    return chart.release();
}

QImage ChartPicture(const app::ChartWords& words, const QJsonObject& record, const QString& caption, int scale) {
    constexpr int kMargin = 12, kGap = 6, kTitleHeight = 20, kTextHeight = 17;
    const QFont titleFont = ChartFont(15, true), textFont = ChartFont(13);
    const int textWidth = kPictureChartWidth;
    const QRect captionBox = QFontMetrics(textFont).boundingRect(QRect(0, 0, textWidth, 1 << 16),
                                                                  Qt::AlignLeft | Qt::TextWordWrap, caption);
    // The chart laid out at its size in a scene of its own, then drawn as
    // shapes, so that a picture at twice the size is as sharp.
    QGraphicsScene scene;
    QChart* chart = MakeExploreChart(words, record);
    scene.addItem(chart);
    chart->setGeometry(0, 0, kPictureChartWidth, kPictureChartHeight);
    chart->layout()->activate();
    const std::vector<KeyEntry> key = KeyOf(*chart);

    const int chartTop = kMargin + kTitleHeight + kTextHeight + kGap;
    const int keyTop = chartTop + kPictureChartHeight;
    const int captionTop = keyTop + KeyHeight(key, kPictureChartWidth) + kGap;
    const QSize size(kPictureChartWidth + 2 * kMargin, captionTop + captionBox.height() + kMargin);

    QImage picture(size * scale, QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    scene.render(&painter, QRectF(kMargin, chartTop, kPictureChartWidth, kPictureChartHeight),
                 QRectF(0, 0, kPictureChartWidth, kPictureChartHeight));
    painter.save();
    painter.translate(kMargin, keyTop);
    PaintKey(painter, key, kPictureChartWidth);
    painter.restore();

    painter.setPen(Qt::black);
    painter.setFont(titleFont);
    painter.drawText(QRect(kMargin, kMargin, textWidth, kTitleHeight), Qt::AlignLeft | Qt::AlignTop,
                     Text(app::Say(words.title)));
    painter.setFont(textFont);
    painter.drawText(QRect(kMargin, kMargin + kTitleHeight, textWidth, kTextHeight), Qt::AlignLeft | Qt::AlignTop,
                     record.value(QLatin1String("heading")).toString());
    painter.drawText(QRect(kMargin, captionTop, textWidth, captionBox.height()), Qt::AlignLeft | Qt::TextWordWrap,
                     caption);
    return picture;
}

namespace {

constexpr int kKeyRow = 18, kKeySwatch = 28, kKeyGap = 6, kKeySpacing = 16, kKeyMargin = 8, kKeyFontPixels = 12;

struct PlacedEntry {
    const KeyEntry* entry;
    int left, row;
};

// The entries in rows no wider than `width`, each at its left edge.
std::vector<PlacedEntry> KeyRows(const std::vector<KeyEntry>& entries, int width, int* rows) {
    const QFontMetrics metrics(ChartFont(kKeyFontPixels));
    std::vector<PlacedEntry> placed;
    int left = kKeyMargin, row = 0;
    for (const KeyEntry& entry : entries) {
        const int entryWidth = kKeySwatch + kKeyGap + metrics.horizontalAdvance(entry.name);
        if (left > kKeyMargin && left + entryWidth > width - kKeyMargin) {
            ++row;
            left = kKeyMargin;
        }
        placed.push_back({&entry, left, row});
        left += entryWidth + kKeySpacing;
    }
    *rows = entries.empty() ? 0 : row + 1;
    return placed;
}

} // namespace

std::vector<KeyEntry> KeyOf(const QChart& chart) {
    std::vector<KeyEntry> entries;
    for (const QAbstractSeries* series : chart.series()) {
        if (series->name().isEmpty())
            continue;
        KeyEntry entry{series->name(), std::nullopt, std::nullopt, std::nullopt, 0};
        if (const auto* dots = qobject_cast<const QScatterSeries*>(series)) {
            entry.size = dots->markerSize();
            if (dots->brush().style() == Qt::NoBrush)
                entry.ring = dots->pen().color();
            else
                entry.dot = dots->brush().color();
        } else if (const auto* line = qobject_cast<const QLineSeries*>(series)) {
            entry.line = line->pen();
            if (line->pointsVisible()) {
                entry.dot = line->pen().color();
                entry.size = line->markerSize();
            }
        }
        entries.push_back(entry);
    }
    return entries;
}

int KeyHeight(const std::vector<KeyEntry>& entries, int width) {
    int rows = 0;
    KeyRows(entries, width, &rows);
    return rows * kKeyRow + (rows > 0 ? 4 : 0);
}

void PaintKey(QPainter& painter, const std::vector<KeyEntry>& entries, int width) {
    int rows = 0;
    const std::vector<PlacedEntry> placed = KeyRows(entries, width, &rows);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(ChartFont(kKeyFontPixels));
    for (const PlacedEntry& at : placed) {
        const KeyEntry& entry = *at.entry;
        const double y = (at.row + 0.5) * kKeyRow;
        const QPointF middle(at.left + kKeySwatch / 2.0, y);
        if (entry.line) {
            painter.setPen(*entry.line);
            painter.drawLine(QPointF(at.left, y), QPointF(at.left + kKeySwatch, y));
        }
        if (entry.dot) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(*entry.dot);
            painter.drawEllipse(middle, entry.size / 2, entry.size / 2);
        }
        if (entry.ring) {
            painter.setPen(QPen(*entry.ring, kSeriesWidth));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(middle, entry.size / 2, entry.size / 2);
        }
        painter.setPen(QColor(0x22, 0x22, 0x22));
        painter.drawText(QRectF(at.left + kKeySwatch + kKeyGap, at.row * kKeyRow, width, kKeyRow),
                         Qt::AlignLeft | Qt::AlignVCenter, entry.name);
    }
    painter.restore();
}

ChartKey::ChartKey(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ChartKey::SetEntries(std::vector<KeyEntry> entries) {
    entries_ = std::move(entries);
    updateGeometry();
    update();
}

void ChartKey::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    PaintKey(painter, entries_, width());
}

} // namespace ui
