#pragma once
// The drawing area: a square of the window that answers mouse presses. It
// paints nothing of its own, so the window's retained picture shows through.

#include <functional>

#include <QWidget>

namespace ui {

class DrawingArea final : public QWidget {
public:
    // Called for presses of the left, right and middle buttons inside the
    // area; X and Y are the pressed pixel relative to its top-left corner.
    using MouseDownHandler =
        std::function<void(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>;

    explicit DrawingArea(QWidget* parent);

    void SetMouseDownHandler(MouseDownHandler handler);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // Qt reports the second press of a double click as its own event type;
    // it is a press like any other.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void MouseDown(const QMouseEvent& event);

    MouseDownHandler onMouseDown_;
};

} // namespace ui
