#include "ui/drawing_area.h"

#include <cmath>

#include <QMouseEvent>

namespace ui {

DrawingArea::DrawingArea(QWidget* parent) : QWidget(parent) { setCursor(Qt::CrossCursor); }

void DrawingArea::SetMouseDownHandler(MouseDownHandler handler) { onMouseDown_ = std::move(handler); }

void DrawingArea::mousePressEvent(QMouseEvent* event) { MouseDown(*event); }

void DrawingArea::mouseDoubleClickEvent(QMouseEvent* event) { MouseDown(*event); }

void DrawingArea::MouseDown(const QMouseEvent& event) {
    if (!onMouseDown_)
        return;
    // The pixel under the pointer, also where a scaled screen reports
    // fractional positions.
    const QPointF position = event.position();
    onMouseDown_(event.button(), event.modifiers(), static_cast<int>(std::floor(position.x())),
                 static_cast<int>(std::floor(position.y())));
}

} // namespace ui
