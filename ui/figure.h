#pragma once
// A figure of the window for a worksheet (Ctrl+C): the drawing area's pixels
// from the retained picture, what is shown over them, the axis numbers and names where the window
// shows them, and a caption below that names the wire and the arrows' scale.
// Nothing else of the picture goes in: what a Plot drew under the group
// boxes and the strips stays as hidden as it is in the window.
//
// The axis labels' places, texts and fonts come from the window's layout
// table (app/window_layout.h), as the window's own labels do.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include "app/program.h"
#include "app/window_layout.h"

namespace ui {

struct FigureParts {
    QString caption;
    QColor windowText;  // the caption's colour, and a label's whose font has none
    QColor background;  // the window's colour, around everything
    // Painted over the drawing area where not null: what the window shows
    // over it (the field lines and equipotentials while shown), of its size.
    QImage areaOverlay;
};

using app::kCaptionGap;
using app::kFigureMargin;

// The part of the client area that a figure shows: the drawing area and its
// axis labels. It lies at (kFigureMargin, kFigureMargin) in the figure.
QRect FigureRegion();

QImage ComposeFigure(const app::PictureView& picture, const FigureParts& parts);

// The program's retained picture as an image over the same pixels, without
// a copy: valid while the picture is.
inline QImage PictureImage(const app::PictureView& picture) {
    return QImage(reinterpret_cast<const uchar*>(picture.bits), picture.width, picture.height, QImage::Format_RGB32);
}

} // namespace ui
