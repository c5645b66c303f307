#pragma once
// How the window's parts present themselves to screen readers where Qt's
// own choice misleads them.

namespace ui {

// Installs, once for the program, the accessible interfaces of the window
// (a window, not a client area), of the frameless panels (plain panes, not
// borders, which AT-SPI calls frames: Orca takes such an unnamed frame for a
// window of its own and drops the focus on the controls inside) and of the
// drawing area (a canvas that takes the focus), of the announcer (a
// notification), of Explore's charts (charts) and of its lines over the
// drawing area (a graphic). Widgets made afterwards
// use them.
void InstallAccessibleRoles();

} // namespace ui
