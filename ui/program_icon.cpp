/*
 * Decodes the compiled-in XPM anew on each call.
 */
#include "ui/program_icon.h"

#include <QPixmap>

#include "assets/quelvane.xpm"

namespace ui {

QImage ProgramIconImage() { return QImage(quelvane_xpm); }

// QPixmap needs a QGuiApplication to exist first.
QIcon ProgramIcon() { return QIcon(QPixmap::fromImage(ProgramIconImage())); }

} // namespace ui
