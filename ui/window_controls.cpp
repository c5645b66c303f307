#include "ui/window_controls.h"

#include <stdexcept>
#include <string>

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "ui/accessibility.h"
#include "ui/core_text.h"
#include "ui/drawing_area.h"
#include "ui/fonts.h"

namespace ui {

namespace {

void SetUpLabel(QLabel* label, const app::Control& control) {
    label->setMinimumWidth(control.rect.width);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetCaption(label, CoreText(control.text.Shown()));
}

// Enter on a focused button presses it, as Space does. Qt's push buttons
// take Enter only when auto-default, and such a button becomes the window's
// default one while it has the focus; the window has no default button.
class EnterPressesButton final : public QObject {
public:
    explicit EnterPressesButton(QPushButton* button) : QObject(button) { button->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<const QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        static_cast<QPushButton*>(watched)->click();
        return true;
    }
};

void SetUpButton(QPushButton* button) {
    // No button is the default one: Enter in an input box and Esc anywhere
    // start no command.
    button->setAutoDefault(false);
    button->setDefault(false);
    new EnterPressesButton(button);
}

// Group boxes and panels are opaque: the window's picture shows only where
// none of them lies.
void MakeOpaque(QWidget* widget) { widget->setAutoFillBackground(true); }

// The widget of `control`'s kind, with its text.
QWidget* NewWidget(const app::Control& control, QWidget* parent) {
    const QString text = CoreText(control.text.Shown());
    switch (control.kind) {
    case app::ControlKind::DrawingArea: return new DrawingArea(parent);
    case app::ControlKind::GroupBox: return new QGroupBox(text, parent);
    case app::ControlKind::Panel: {
        auto* panel = new QFrame(parent);
        panel->setFrameShape(QFrame::NoFrame);
        return panel;
    }
    case app::ControlKind::Label: return new QLabel(parent);
    case app::ControlKind::Edit: return new QLineEdit(text, parent);
    case app::ControlKind::Button: return new QPushButton(text, parent);
    }
    return nullptr;
}

// One control of the layout: its widget, named, placed, in its font.
QWidget* MakeControl(const app::Control& control, QWidget* parent) {
    QWidget* widget = NewWidget(control, parent);
    widget->setObjectName(CoreText(control.name));
    const app::LayoutRect& rect = control.rect;
    widget->setGeometry(rect.left, rect.top, rect.width, rect.height);
    if (control.font)
        ApplyFont(widget, *control.font);
    switch (control.kind) {
    case app::ControlKind::GroupBox:
    case app::ControlKind::Panel: MakeOpaque(widget); break;
    case app::ControlKind::Label: SetUpLabel(static_cast<QLabel*>(widget), control); break;
    case app::ControlKind::Button: SetUpButton(static_cast<QPushButton*>(widget)); break;
    case app::ControlKind::DrawingArea:
    case app::ControlKind::Edit: break;
    }
    return widget;
}

} // namespace

WindowControls::WindowControls(QWidget* window) {
    // The roles screen readers are told of come from our factory, which must
    // be in place before the first control can be asked for its role.
    InstallAccessibleRoles();
    for (const app::Control& control : app::kControls) {
        const auto parent = built_.find(control.parent);
        QWidget* widget = MakeControl(control, parent == built_.end() ? window : static_cast<QWidget*>(parent->second));
        built_.emplace(std::string(control.name), widget);
    }
    auto* menu = new QMenu(window);
    menu->setObjectName(CoreText(app::kPopupMenuName));
    built_.emplace(std::string(app::kPopupMenuName), menu);
    for (const app::MenuItem& item : app::kPopupMenu) {
        QAction* action = item.IsSeparator() ? menu->addSeparator() : menu->addAction(CoreText(item.caption.Shown()));
        action->setObjectName(CoreText(item.name));
        built_.emplace(std::string(item.name), action);
    }
}

template <typename T>
T* WindowControls::Take(ControlName name) const {
    const auto found = built_.find(name.name);
    T* taken = found == built_.end() ? nullptr : qobject_cast<T*>(found->second);
    if (taken == nullptr)
        throw std::logic_error("The control " + std::string(name.name) + " is not of its member's kind");
    return taken;
}

template DrawingArea* WindowControls::Take<DrawingArea>(ControlName) const;
template QGroupBox* WindowControls::Take<QGroupBox>(ControlName) const;
template QFrame* WindowControls::Take<QFrame>(ControlName) const;
template QLabel* WindowControls::Take<QLabel>(ControlName) const;
template QLineEdit* WindowControls::Take<QLineEdit>(ControlName) const;
template QPushButton* WindowControls::Take<QPushButton>(ControlName) const;
template QMenu* WindowControls::Take<QMenu>(ControlName) const;
template QAction* WindowControls::Take<QAction>(ControlName) const;

void SetCaption(QLabel* label, const QString& text) {
    label->setText(text);
    label->resize(label->fontMetrics().horizontalAdvance(text), label->height());
}

} // namespace ui
