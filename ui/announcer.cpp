#include "ui/announcer.h"

namespace ui {

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Announcer::Announce(const QString& text, const QString& detail) {
    setAccessibleName(text);
    setAccessibleDescription(detail);
    // Showing is the event a screen reader speaks a notification on.
    hide();
    show();
}

} // namespace ui
