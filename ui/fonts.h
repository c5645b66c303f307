#pragma once
// The seven fonts of the window. Each names the designer's face first and a
// metric-compatible face that Linux systems have (Liberation) second, so the
// texts keep the widths the layout was drawn for.

#include <QFont>

class QWidget;

namespace ui {

enum class LayoutFont {
    Window,    // the window and every control without a font of its own
    Exponent,  // the "x E-10" unit beside the density box
    Hint,      // "Click on the drawing area."
    Heading,   // "Position:", "Electric Filed:"
    Strip,     // the bottom strip and its Exit button
    Tick,      // the axis numbers
    AxisName,  // "x" and "y"
};

QFont MakeFont(LayoutFont font);

// Gives `widget` the font and, where the font has one, its text colour; the
// widget's children inherit both unless they set their own.
void ApplyFont(QWidget* widget, LayoutFont font);

} // namespace ui
