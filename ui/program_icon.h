#pragma once

#include <QIcon>
#include <QImage>

namespace ui {

// The program's 32 x 32 picture in 16 colours: the window's and the program's icon.
QImage ProgramIconImage();
QIcon ProgramIcon();

} // namespace ui
