/*
 * Works in the window's client pixels and moves everything into the figure by one common offset.
 * ShownLabels rebuilds the axis labels from the layout table at each call; FigureRegion measures
 * with it and ComposeFigure paints with it, so the region has room for the labels as painted. The
 * caption is measured before the image exists, because its wrapped height decides the image's
 * height.
 */
#include "ui/figure.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <QFontMetrics>
#include <QPainter>

#include "app/window_layout.h"
#include "ui/core_text.h"
#include "ui/fonts.h"

namespace ui {

namespace {

QRect ToQRect(const app::LayoutRect& rect) { return QRect(rect.left, rect.top, rect.width, rect.height); }

// An axis label as the window shows it: at its place beside the drawing
// area, at least as wide as the table says and as wide as its text.
struct ShownLabel {
    QRect rect;  // in client pixels
    QString text;
    QFont font;
    std::optional<app::Color> colour;  // none: the window's text colour
};

std::vector<ShownLabel> ShownLabels() {
    const QPoint area = ToQRect(app::kShape1).topLeft();
    std::vector<ShownLabel> labels;
    for (const app::AxisLabel& label : app::AxisLabels()) {
        const app::LayoutFont font = *label.control->font;
        ShownLabel shown{ToQRect(label.aroundShape1).translated(area), CoreText(label.control->text.Shown()), MakeFont(font),
                         app::StyleOf(font).colour};
        // The table's width is a minimum: a text 27 pixels wide in a 20 pixel label widens it to
        // 27, and FigureRegion grows with it.
        shown.rect.setWidth(std::max(shown.rect.width(), QFontMetrics(shown.font).horizontalAdvance(shown.text)));
        labels.push_back(shown);
    }
    return labels;
}

// Left and top aligned, as the window's labels draw their text.
constexpr int kLabelFlags = Qt::AlignLeft | Qt::AlignTop;

} // namespace

QRect FigureRegion() {
    QRect shown = ToQRect(app::kShape1);
    for (const ShownLabel& label : ShownLabels())
        shown = shown.united(label.rect);
    return shown;
}

QImage ComposeFigure(const app::PictureView& picture, const FigureParts& parts) {
    const QRect area = ToQRect(app::kShape1);
    const QRect shown = FigureRegion();
    // With a margin of 8 and a region starting at x = 40 the shift is -32, so client x 40 lands on
    // 8.
    const QPoint origin = QPoint(kFigureMargin, kFigureMargin) - shown.topLeft();

    constexpr int kCaptionFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    const QFont captionFont = MakeFont(app::kWindowFont);
    // The room is 65536 pixels high so that only the region's width limits the caption, which
    // wraps there.
    const QRect captionRoom(kFigureMargin, kFigureMargin + shown.height() + kCaptionGap, shown.width(), 1 << 16);
    const QRect caption = QFontMetrics(captionFont).boundingRect(captionRoom, kCaptionFlags, parts.caption);

    // QRect's bottom() is the last row inside, hence the + 1: a caption 30 high from row 200 has
    // bottom 229.
    QImage figure(shown.width() + 2 * kFigureMargin, caption.bottom() + 1 + kFigureMargin, QImage::Format_RGB32);
    figure.fill(parts.background);
    QPainter painter(&figure);
    painter.drawImage(area.topLeft() + origin, PictureImage(picture), area);
    if (!parts.areaOverlay.isNull())
        painter.drawImage(area.topLeft() + origin, parts.areaOverlay);
    for (const ShownLabel& label : ShownLabels()) {
        painter.setFont(label.font);
        painter.setPen(label.colour ? QColor::fromRgb(0xFF000000u | *label.colour) : parts.windowText);
        painter.drawText(label.rect.translated(origin), kLabelFlags, label.text);
    }
    painter.setFont(captionFont);
    painter.setPen(parts.windowText);
    painter.drawText(captionRoom, kCaptionFlags, parts.caption);
    return figure;
}

} // namespace ui
