#include "ui/drawing_area.h"

#include <algorithm>
#include <cmath>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ui {

namespace {

// The cursor's arms stop short of the cursor pixel, so the pixel itself, and
// what the plot drew there, stays in sight.
constexpr int kArmGap = 3;
constexpr int kArmLength = 8;
// Red is drawn nowhere in the plot; the white rim keeps it visible on the
// black arrows and the blue wire.
const QColor kCursorColour{0xE0, 0x00, 0x00};
const QColor kCursorRim{0xFF, 0xFF, 0xFF};

// The four arms around `centre`, each `width` pixels across.
void FillCursorArms(QPainter& painter, QPoint centre, int width, const QColor& colour) {
    const int half = width / 2;
    const int x = centre.x(), y = centre.y();
    const int near = kArmGap, far = kArmGap + kArmLength;
    painter.fillRect(QRect(QPoint(x - far, y - half), QPoint(x - near, y + half)), colour);
    painter.fillRect(QRect(QPoint(x + near, y - half), QPoint(x + far, y + half)), colour);
    painter.fillRect(QRect(QPoint(x - half, y - far), QPoint(x + half, y - near)), colour);
    painter.fillRect(QRect(QPoint(x - half, y + near), QPoint(x + half, y + far)), colour);
}

QPoint HeldInArea(QPoint pixel) {
    return {std::clamp(pixel.x(), 0, DrawingArea::kSide - 1), std::clamp(pixel.y(), 0, DrawingArea::kSide - 1)};
}

} // namespace

DrawingArea::DrawingArea(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::CrossCursor);
    // Outside the Tab cycle and never focused by a press: only F6 brings
    // the keyboard here (the window sets the focus itself).
    setFocusPolicy(Qt::NoFocus);
}

void DrawingArea::SetMouseDownHandler(MouseDownHandler handler) { onMouseDown_ = std::move(handler); }

void DrawingArea::SetLeaveHandler(LeaveHandler handler) { onLeave_ = std::move(handler); }

void DrawingArea::SetCursorHandler(CursorHandler handler) { onCursor_ = std::move(handler); }

void DrawingArea::SetRepeatHandler(RepeatHandler handler) { onRepeat_ = std::move(handler); }

void DrawingArea::mousePressEvent(QMouseEvent* event) { MouseDown(*event); }

void DrawingArea::mouseDoubleClickEvent(QMouseEvent* event) { MouseDown(*event); }

void DrawingArea::MouseDown(const QMouseEvent& event) {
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
    Press(button, event.modifiers(), pixel);
}

// A press moves the probe cursor too, so that the keys go on from the point
// last probed, whichever way it was probed.
void DrawingArea::Press(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pixel) {
    lastPressed_ = pixel;
    if (cursor_ != pixel) {
        cursor_ = pixel;
        if (hasFocus())
            update();
    }
    if (onMouseDown_)
        onMouseDown_(button, modifiers, pixel.x(), pixel.y());
}

void DrawingArea::MoveCursorTo(QPoint pixel) {
    const QPoint from = cursor_;
    pixel = HeldInArea(pixel);
    if (pixel != cursor_) {
        cursor_ = pixel;
        update();
    }
    if (onCursor_)
        onCursor_(from, cursor_, CursorChange::Moved);
}

void DrawingArea::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int step = modifiers == Qt::ShiftModifier ? kLongStep : 1;
    switch (event->key()) {
    case Qt::Key_Left:
        MoveCursorTo(cursor_ + QPoint(-step, 0));
        break;
    case Qt::Key_Right:
        MoveCursorTo(cursor_ + QPoint(step, 0));
        break;
    case Qt::Key_Up:
        MoveCursorTo(cursor_ + QPoint(0, -step));
        break;
    case Qt::Key_Down:
        MoveCursorTo(cursor_ + QPoint(0, step));
        break;
    case Qt::Key_Home:
        MoveCursorTo(kHome);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        Press(Qt::LeftButton, Qt::NoModifier, cursor_);
        break;
    case Qt::Key_R:
        if (onRepeat_)
            onRepeat_();
        break;
    case Qt::Key_Escape:
        if (onLeave_)
            onLeave_(Leave::Back);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

bool DrawingArea::focusNextPrevChild(bool next) {
    if (!onLeave_)
        return QWidget::focusNextPrevChild(next);
    onLeave_(next ? Leave::Next : Leave::Previous);
    return true;
}

void DrawingArea::focusInEvent(QFocusEvent* event) {
    // Coming back from the error box or a menu, the cursor stays where it
    // was; coming in from the window's controls it starts at the last press.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        cursor_ = lastPressed_;
        if (onCursor_)
            onCursor_(cursor_, cursor_, CursorChange::Entered);
    }
    update();
    QWidget::focusInEvent(event);
}

void DrawingArea::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

void DrawingArea::paintEvent(QPaintEvent*) {
    if (!hasFocus())
        return;
    QPainter painter(this);
    // The focus frame: two pixels just inside the black outline.
    const QColor frame = palette().color(QPalette::Highlight);
    const int inner = kSide - 2;
    painter.fillRect(QRect(QPoint(1, 1), QPoint(inner, 2)), frame);
    painter.fillRect(QRect(QPoint(1, inner - 1), QPoint(inner, inner)), frame);
    painter.fillRect(QRect(QPoint(1, 1), QPoint(2, inner)), frame);
    painter.fillRect(QRect(QPoint(inner - 1, 1), QPoint(inner, inner)), frame);
    FillCursorArms(painter, cursor_, 3, kCursorRim);
    FillCursorArms(painter, cursor_, 1, kCursorColour);
}

} // namespace ui
