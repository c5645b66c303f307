#pragma once
// The window's fonts as Qt fonts. Each names the designer's face first and a
// metric-compatible face that Linux systems have (Liberation) second, so the
// texts keep the widths the layout was drawn for.

#include <QFont>

#include "app/window_layout.h"

class QWidget;

namespace ui {

using app::LayoutFont;

QFont MakeFont(LayoutFont font);

// Gives `widget` the font and, where the font has one, its text colour; the
// widget's children inherit both unless they set their own.
void ApplyFont(QWidget* widget, LayoutFont font);

} // namespace ui
