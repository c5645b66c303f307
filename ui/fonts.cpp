/*
 * Builds Qt fonts from the layout table's styles; ApplyFont goes through MakeFont, so text
 * measured with MakeFont matches what a widget is given.
 */
#include "ui/fonts.h"

#include <QColor>
#include <QPalette>
#include <QStringList>
#include <QWidget>

#include "ui/core_text.h"

namespace ui {

QFont MakeFont(LayoutFont font) {
    const app::FontStyle& style = app::StyleOf(font);
    QFont result;
    result.setFamilies({CoreText(style.face), CoreText(style.linuxFace)});
    // A size in pixels, unlike one in points, does not change with the screen's DPI.
    result.setPixelSize(style.pixelSize);
    result.setBold(style.bold);
    result.setUnderline(style.underline);
    return result;
}

void ApplyFont(QWidget* widget, LayoutFont font) {
    widget->setFont(MakeFont(font));
    // The window font keeps the system's window-text colour.
    const std::optional<app::Color> colour = app::StyleOf(font).colour;
    if (!colour)
        return;
    // Changing a copy keeps the palette's other colours.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(0xFF000000u | *colour));
    widget->setPalette(palette);
}

} // namespace ui
