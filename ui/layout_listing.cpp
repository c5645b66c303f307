/*
 * Turns live widgets into JSON text by asking each for its geometry, text, font, Tab place and
 * accessible name. The main window's listing follows the layout table and looks each entry up by
 * object name, while the Explore window supplies its own list of controls. The Tab stops of a
 * window are gathered once, and each control's place is then found in that list. The small Json
 * helpers return finished JSON values, so their results go into an object as they are, without
 * further quoting.
 */
#include "ui/layout_listing.h"

#include <string_view>
#include <vector>

#include <QAbstractButton>
#include <QAccessible>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/json_text.h"
#include "app/window_layout.h"
#include "ui/core_text.h"
#include "ui/explore_window.h"
#include "ui/form1.h"

namespace ui {

namespace {

using app::JsonArray;
using app::JsonObject;

std::string JsonString(const QString& text) { return app::JsonString(text.toStdString()); }

std::string JsonNumber(int value) { return std::to_string(value); }

std::string JsonFlag(bool on) { return on ? "true" : "false"; }

std::string JsonRect(const QRect& rect) {
    return JsonArray({JsonNumber(rect.left()), JsonNumber(rect.top()), JsonNumber(rect.width()), JsonNumber(rect.height())});
}

// The table entry, not the widget, decides whether there is a font to list. The family is the one
// QFontInfo resolves to on this system, while the size and styles are those the widget asks for.
std::string JsonFont(const QWidget* widget, const app::Control& control) {
    if (!control.font)
        return "null";
    const QFont font = widget->font();
    return JsonObject({
        {"family", JsonString(QFontInfo(font).family())},
        {"pixelSize", JsonNumber(font.pixelSize())},
        {"bold", JsonFlag(font.bold())},
        {"underline", JsonFlag(font.underline())},
        {"colour", JsonString(widget->palette().color(QPalette::WindowText).name())},
    });
}

// The controls the Tab key stops at, in the order of the window's focus chain.
std::vector<const QWidget*> TabStops(const QWidget& window) {
    std::vector<const QWidget*> stops;
    // The focus chain is a ring, so the walk ends on coming back to the window, which is itself
    // never listed. Visibility is taken relative to the window, so the stops are found even while
    // the window itself is hidden.
    for (const QWidget* widget = window.nextInFocusChain(); widget != &window; widget = widget->nextInFocusChain())
        if ((widget->focusPolicy() & Qt::TabFocus) != 0 && widget->isEnabled() && widget->isVisibleTo(&window))
            stops.push_back(widget);
    return stops;
}

std::string JsonTab(const std::vector<const QWidget*>& stops, const QWidget* widget) {
    // A control that hands its focus to a proxy gets the proxy's place. A null proxy matches
    // nothing, since the list holds no null pointers.
    for (std::size_t i = 0; i < stops.size(); ++i)
        if (stops[i] == widget || stops[i] == widget->focusProxy())
            return JsonNumber(static_cast<int>(i));
    return "null";
}

// A widget without an accessible interface yields an empty JSON string, not null.
std::string AccessibleName(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return JsonString(accessible != nullptr ? accessible->text(QAccessible::Name) : QString());
}

// The Explore window's controls, one a line.
std::string ExploreListing(const ExploreWindow& explore) {
    const std::vector<const QWidget*> stops = TabStops(explore);
    std::string out = "{\"title\":" + JsonString(explore.windowTitle()) + ",\"controls\":[\n";
    const std::vector<QWidget*> controls = explore.Controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        QWidget* widget = controls[i];
        out += JsonObject({
                   {"name", JsonString(widget->objectName())},
                   {"kind", app::JsonString(widget->metaObject()->className())},
                   {"text", JsonString(ControlText(widget))},
                   {"tab", JsonTab(stops, widget)},
                   {"accessibleName", AccessibleName(widget)},
               }) +
               (i + 1 < controls.size() ? ",\n" : "\n");
    }
    return out + "]}";
}

} // namespace

// A null widget fails every cast and so gives an empty text.
QString ControlText(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* box = qobject_cast<const QGroupBox*>(widget))
        return box->title();
    return {};
}

std::string LayoutListing(const TForm1& form) {
    const std::vector<const QWidget*> stops = TabStops(form);
    std::vector<std::string> controls;
    for (const app::Control& control : app::kControls) {
        auto* widget = form.findChild<QWidget*>(CoreText(control.name));
        // Entries that match no widget are left out, so the listing can be shorter than the table.
        if (widget == nullptr)
            continue;
        // For a control at (10, 20) in a box at (8, 100) of the window, rect starts with 10, 20
        // and inWindow with 18, 120.
        controls.push_back(JsonObject({
            {"name", JsonString(widget->objectName())},
            {"kind", app::JsonString(app::KindName(control.kind))},
            {"parent", JsonString(widget->parentWidget()->objectName())},
            {"rect", JsonRect(widget->geometry())},
            {"inWindow", JsonRect(QRect(widget->mapTo(&form, QPoint(0, 0)), widget->size()))},
            {"text", JsonString(ControlText(widget))},
            {"font", JsonFont(widget, control)},
            {"tab", JsonTab(stops, widget)},
            {"accessibleName", AccessibleName(widget)},
        }));
    }
    std::string out = "{\"client\":" + JsonObject({{"width", JsonNumber(form.width())}, {"height", JsonNumber(form.height())}}) +
                      ",\n\"controls\":[\n";
    // Commas are set only now, when skipped entries can no longer leave one trailing.
    for (std::size_t i = 0; i < controls.size(); ++i)
        out += controls[i] + (i + 1 < controls.size() ? ",\n" : "\n");
    // An Explore window that was opened and then closed or hidden is not listed.
    if (const ExploreWindow* explore = form.Explore(); explore != nullptr && explore->isVisible())
        return out + "],\n\"explore\":" + ExploreListing(*explore) + "}\n";
    return out + "]}\n";
}

} // namespace ui
