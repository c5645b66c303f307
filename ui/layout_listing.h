#pragma once
// The window's layout as its real widgets have it, read back from a built
// window: `quelvane --layout` prints it, and the page's layout is held
// against it.

#include <string>

#include <QString>

class QWidget;
class TForm1;

namespace ui {

// JSON: {"client": {"width", "height"}, "controls": [...]}, one control a
// line, in the layout's order. Each control: name, kind, parent, rect (in
// its parent, [left, top, width, height]), inWindow (the same in the client
// area), text, font (family in use, pixelSize, bold, underline, colour as
// "#rrggbb"; null for the drawing area), tab (its place in the Tab cycle,
// from 0, or null), accessibleName (what a screen reader calls it).
// Where the Explore window is open, "explore" follows: {"title", "controls":
// [...]}, each control with name, kind (its Qt class), text, tab and
// accessibleName as above, in the order they stand.
std::string LayoutListing(const TForm1& form);

// What a control shows as its text: a label's or button's caption, an input
// box's text, a group box's title; empty for others.
QString ControlText(const QWidget* widget);

} // namespace ui
