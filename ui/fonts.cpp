#include "ui/fonts.h"

#include <optional>

#include <QColor>
#include <QPalette>
#include <QStringList>
#include <QWidget>

namespace ui {

namespace {

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kMaroon = 0xFF800000;
// The window font keeps the system's window-text colour.
constexpr std::optional<QRgb> kSystemTextColour;

struct FontStyle {
    const char* face;
    const char* linuxFace;
    int pixelSize;
    bool bold;
    bool underline;
    std::optional<QRgb> colour;
};

const FontStyle& StyleOf(LayoutFont font) {
    static const FontStyle window{"MS Sans Serif", "Liberation Sans", 11, false, false, kSystemTextColour};
    static const FontStyle exponent{"Lucida Console", "Liberation Mono", 11, false, false, kBlack};
    static const FontStyle hint{"Arial", "Liberation Sans", 13, false, false, kMaroon};
    static const FontStyle heading{"MS Sans Serif", "Liberation Sans", 11, true, true, kBlack};
    static const FontStyle strip{"MS Sans Serif", "Liberation Sans", 13, false, false, kMaroon};
    static const FontStyle tick{"Courier New", "Liberation Mono", 11, false, false, kBlack};
    static const FontStyle axisName{"Courier New", "Liberation Mono", 15, false, false, kMaroon};
    switch (font) {
    case LayoutFont::Window: return window;
    case LayoutFont::Exponent: return exponent;
    case LayoutFont::Hint: return hint;
    case LayoutFont::Heading: return heading;
    case LayoutFont::Strip: return strip;
    case LayoutFont::Tick: return tick;
    case LayoutFont::AxisName: return axisName;
    }
    return window;
}

} // namespace

QFont MakeFont(LayoutFont font) {
    const FontStyle& style = StyleOf(font);
    QFont result;
    result.setFamilies({QString::fromLatin1(style.face), QString::fromLatin1(style.linuxFace)});
    result.setPixelSize(style.pixelSize);
    result.setBold(style.bold);
    result.setUnderline(style.underline);
    return result;
}

void ApplyFont(QWidget* widget, LayoutFont font) {
    widget->setFont(MakeFont(font));
    const std::optional<QRgb> colour = StyleOf(font).colour;
    if (!colour)
        return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(*colour));
    widget->setPalette(palette);
}

} // namespace ui
