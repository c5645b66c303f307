#pragma once
// A figure of the window for a worksheet (Ctrl+C): the drawing area's pixels
// from the retained picture, the axis numbers and names as the window shows
// them, and a caption below that names the wire and the arrows' scale.
// Nothing else of the picture goes in: what a Plot drew under the group
// boxes and the strips stays as hidden as it is in the window.

#include <vector>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include "platform/raster_canvas.h"

class QLabel;

namespace ui {

struct FigureParts {
    QRect area;                         // the drawing area, in client pixels
    std::vector<QLabel*> labels;  // the axis labels, drawn as they paint themselves
    QString caption;
    QFont captionFont;
    QColor captionColour;
    QColor background;                  // the window's colour, around everything
};

// Room around the area and its labels, and between them and the caption.
inline constexpr int kFigureMargin = 8;
inline constexpr int kCaptionGap = 6;

// Where a label lies in the client area of its window.
QRect InWindow(const QLabel* label);

QImage ComposeFigure(const platform::RasterCanvas& picture, const FigureParts& parts);

} // namespace ui
