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
    // Only the three main buttons probe; the extra ones (back, forward...)
    // are for other things.
    const Qt::MouseButton button = event.button();
    if (button != Qt::LeftButton && button != Qt::RightButton && button != Qt::MiddleButton)
        return;
    // The pixel under the pointer, also where a scaled screen reports
    // fractional positions.
    const QPointF position = event.position();
    const QPoint pixel(static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y())));
    // While one button is held the area keeps the mouse, so a press of
    // another can come from anywhere on the screen; only the square probes.
    if (!rect().contains(pixel))
        return;
    onMouseDown_(button, event.modifiers(), pixel.x(), pixel.y());
}

} // namespace ui
