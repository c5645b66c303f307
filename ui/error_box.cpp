#include "ui/error_box.h"

#include "app/say.h"
#include "ui/core_text.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>


namespace ui {

QString ApplicationTitle(const QString& programFilePath) {
    const QString fileName = QFileInfo(programFilePath).fileName();
    const QString stem = fileName.left(fileName.indexOf(u'.'));
    if (stem.isEmpty())
        return stem;
    // A character outside the basic plane takes two UTF-16 units.
    const qsizetype firstLength = stem.front().isHighSurrogate() && stem.size() > 1 ? 2 : 1;
    return stem.left(firstLength) + stem.mid(firstLength).toLower();
}

std::unique_ptr<QMessageBox> MakeErrorBox(const std::string& text) {
    // A NUL pasted into an input box is quoted with the rest of the text.
    // Qt would draw it as the font's missing-glyph box, or as nothing in
    // some fonts; the replacement character says in every font that an
    // unreadable character stands there.
    QString shown = QString::fromStdString(text);
    shown.replace(QChar(u'\0'), QChar(QChar::ReplacementCharacter));
    auto box = std::make_unique<QMessageBox>(
        QMessageBox::Critical, ApplicationTitle(QCoreApplication::applicationFilePath()), shown,
        QMessageBox::Ok);
    // The text quotes what the user typed, which must not be read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setAccessibleName(CoreText(app::Say("error.box-name")));
    return box;
}

void ShowErrorBox(const std::string& text) {
    // A control that holds the mouse would keep it from the box.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    // Without a parent the box blocks every window of the program while open.
    // Closing it gives the keyboard back to the window that had it, as a
    // desktop's window manager may or may not: a screen reader hears nothing
    // of the keys that follow until a window of ours is active again.
    const QPointer<QWidget> active = QApplication::activeWindow();
    MakeErrorBox(text)->exec();
    if (active)
        active->activateWindow();
}

} // namespace ui
