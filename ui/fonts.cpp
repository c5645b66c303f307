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

struct FontSpec {
    const char* face;
    const char* linuxFace;
    int pixelSize;
    bool bold;
    bool underline;
    std::optional<QRgb> colour;
};

const FontSpec& SpecOf(LayoutFont font) {
    static const FontSpec window{"MS Sans Serif", "Liberation Sans", 11, false, false, kSystemTextColour};
    static const FontSpec exponent{"Lucida Console", "Liberation Mono", 11, false, false, kBlack};
    static const FontSpec hint{"Arial", "Liberation Sans", 13, false, false, kMaroon};
    static const FontSpec heading{"MS Sans Serif", "Liberation Sans", 11, true, true, kBlack};
    static const FontSpec strip{"MS Sans Serif", "Liberation Sans", 13, false, false, kMaroon};
    static const FontSpec tick{"Courier New", "Liberation Mono", 11, false, false, kBlack};
    static const FontSpec axisName{"Courier New", "Liberation Mono", 15, false, false, kMaroon};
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
    const FontSpec& spec = SpecOf(font);
    QFont result;
    result.setFamilies({QString::fromLatin1(spec.face), QString::fromLatin1(spec.linuxFace)});
    result.setPixelSize(spec.pixelSize);
    result.setBold(spec.bold);
    result.setUnderline(spec.underline);
    return result;
}

void ApplyFont(QWidget* widget, LayoutFont font) {
    widget->setFont(MakeFont(font));
    const std::optional<QRgb> colour = SpecOf(font).colour;
    if (!colour)
        return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(*colour));
    widget->setPalette(palette);
}

} // namespace ui
