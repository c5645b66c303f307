#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame>

#include "ui/announcer.h"
#include "ui/drawing_area.h"
#include "ui/lines_overlay.h"

namespace ui {

namespace {

// The drawing area takes the focus through F6 alone, so Qt, which reads
// focusability from the focus policy, would call it unfocusable; a screen
// reader then ignores the focus arriving there.
class DrawingAreaAccessible final : public QAccessibleWidget {
public:
    explicit DrawingAreaAccessible(QWidget* area) : QAccessibleWidget(area, QAccessible::Canvas) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = true;
        return state;
    }
};

bool IsFramelessPanel(const QWidget* widget) {
    const auto* frame = qobject_cast<const QFrame*>(widget);
    return frame != nullptr && widget->metaObject() == &QFrame::staticMetaObject &&
           frame->frameShape() == QFrame::NoFrame;
}

// Qt asks for each class of an object from the most derived one up, this
// factory before its own.
QAccessibleInterface* WindowPartFactory(const QString& className, QObject* object) {
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String(DrawingArea::staticMetaObject.className()))
        return new DrawingAreaAccessible(widget);
    if (className == QLatin1String(Announcer::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    // Explore's charts, described by their sentences, and its lines over
    // the drawing area, a picture described by theirs.
    if (className == QLatin1String("QChartView"))
        return new QAccessibleWidget(widget, QAccessible::Chart);
    if (className == QLatin1String(LinesOverlay::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (className == QLatin1String("QFrame") && IsFramelessPanel(widget))
        return new QAccessibleWidget(widget, QAccessible::Pane);
    // Reached only by top-level widgets of no class Qt knows, the window.
    if (className == QLatin1String("QWidget") && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void InstallAccessibleRoles() {
    static const bool installed = [] {
        QAccessible::installFactory(WindowPartFactory);
        return true;
    }();
    static_cast<void>(installed);
}

} // namespace ui
