#pragma once
// News for a screen reader wherever the focus is: the values a probe found,
// the picture a Plot drew, where the probe cursor went.

#include <QString>
#include <QWidget>

namespace ui {

// A notification without pixels (it has no size), shown anew for each piece
// of news. Orca speaks a notification as it shows, whatever has the focus,
// from its name and description, read from the program when it speaks.
// (Qt 6.4 has no call to announce a text, and hands Orca the object instead
// of the new text when a name or a description changes, which Orca cannot
// speak.)
class Announcer final : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    // `text` first, then after a pause `detail`, if any.
    void Announce(const QString& text, const QString& detail = QString());
};

} // namespace ui
