#include "ui/figure.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

namespace ui {

QRect InWindow(const QLabel* label) {
    return QRect(label->mapTo(label->window(), QPoint(0, 0)), label->size());
}

QImage ComposeFigure(const platform::RasterCanvas& picture, const FigureParts& parts) {
    QRect shown = parts.area;
    for (const QLabel* label : parts.labels)
        shown = shown.united(InWindow(label));
    const QPoint origin = QPoint(kFigureMargin, kFigureMargin) - shown.topLeft();

    constexpr int kCaptionFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    const QRect captionRoom(kFigureMargin, kFigureMargin + shown.height() + kCaptionGap, shown.width(), 1 << 16);
    const QRect caption = QFontMetrics(parts.captionFont).boundingRect(captionRoom, kCaptionFlags, parts.caption);

    QImage figure(shown.width() + 2 * kFigureMargin, caption.bottom() + 1 + kFigureMargin, QImage::Format_RGB32);
    figure.fill(parts.background);
    QPainter painter(&figure);
    const QImage source(reinterpret_cast<const uchar*>(picture.Bits()), picture.Width(), picture.Height(),
                        QImage::Format_RGB32);
    painter.drawImage(parts.area.topLeft() + origin, source, parts.area);
    // Each label paints itself, with its own font, colour and alignment, on
    // the figure's background.
    for (QLabel* label : parts.labels)
        label->render(&painter, InWindow(label).topLeft() + origin, QRegion(), QWidget::DrawChildren);
    painter.setFont(parts.captionFont);
    painter.setPen(parts.captionColour);
    painter.drawText(captionRoom, kCaptionFlags, parts.caption);
    return figure;
}

} // namespace ui
