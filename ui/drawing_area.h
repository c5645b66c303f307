#pragma once
// The drawing area: a square of the window that answers mouse presses, and
// keys once F6 has brought the focus into it. Without the focus it paints
// nothing of its own, so the window's retained picture shows through; with
// it, a frame and the probe cursor are painted over that picture, never
// into it.

#include <functional>

#include <QPoint>
#include <QWidget>

#include "app/window_layout.h"

namespace ui {

class DrawingArea final : public QWidget {
    Q_OBJECT

public:
    // Called for presses of the left, right and middle buttons inside the
    // area, and for Enter or Space at the probe cursor as a left press there;
    // X and Y are the pixel relative to the area's top-left corner.
    using MouseDownHandler =
        std::function<void(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>;

    // Where the keyboard goes when it leaves the area: back where it came
    // from (Esc), or on or back through the window's Tab cycle.
    enum class Leave { Back, Next, Previous };
    using LeaveHandler = std::function<void(Leave where)>;

    // Called when the focus comes in and puts the probe cursor in its
    // starting place (`from` is then that place too), and for every key that
    // moves it, also one that finds it held at an edge.
    enum class CursorChange { Entered, Moved };
    using CursorHandler = std::function<void(QPoint from, QPoint to, CursorChange why)>;

    // Called for R, the key that says the last reading again.
    using RepeatHandler = std::function<void()>;

    static constexpr int kSide = 400;
    // Where the probe cursor starts before any press, and where Home puts it.
    static constexpr QPoint kHome{app::kProbeCursor.home, app::kProbeCursor.home};
    // A Shift+arrow step: one metre.
    static constexpr int kLongStep = app::kProbeCursor.leap;

    explicit DrawingArea(QWidget* parent);

    void SetMouseDownHandler(MouseDownHandler handler);
    void SetLeaveHandler(LeaveHandler handler);
    void SetCursorHandler(CursorHandler handler);
    void SetRepeatHandler(RepeatHandler handler);

    QPoint ProbeCursor() const { return cursor_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // Qt reports the second press of a double click as its own event type;
    // it is a press like any other.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Shift+Tab leave the area for the window's cycle.
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void MouseDown(const QMouseEvent& event);
    void Press(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pixel);
    void MoveCursorTo(QPoint pixel);

    MouseDownHandler onMouseDown_;
    LeaveHandler onLeave_;
    CursorHandler onCursor_;
    RepeatHandler onRepeat_;
    QPoint lastPressed_ = kHome;
    QPoint cursor_ = kHome;
};

} // namespace ui
