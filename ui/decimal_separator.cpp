#include "ui/decimal_separator.h"

#include <QLocale>
#include <QString>
#include <QtGlobal>

namespace ui {

namespace {

// The precedence the C library gives the variables for LC_NUMERIC. Qt's own
// system locale follows the same rule but reads it only once per process.
QString NumericLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return name;
    }
    return {};
}

} // namespace

std::string SystemDecimalSeparator() {
    // An empty, "C", "POSIX" or unknown name gives Qt's C locale, whose
    // separator is ".".
    const QString point = QLocale(NumericLocaleName()).decimalPoint();
    if (point.isEmpty())
        return ".";
    // One character, as the number reader and the readouts expect; outside
    // the basic plane it takes two UTF-16 units.
    const qsizetype length = point.front().isHighSurrogate() && point.size() > 1 ? 2 : 1;
    return point.left(length).toStdString();
}

} // namespace ui
