// Quelvane: the electric field of a finite charged wire, drawn and probed.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include <QApplication>

#include "ui/display.h"
#include "ui/error_report.h"
#include "ui/form1.h"
#include "ui/program_icon.h"

int main(int argc, char* argv[]) {
    // Qt's own complaint about a missing display is long and ends in an abort.
    if (const std::optional<std::string> missing = ui::MissingDisplayMessage()) {
        std::fprintf(stderr, "%s\n", missing->c_str());
        return 1;
    }
    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("quelvane"));
    QApplication::setWindowIcon(ui::ProgramIcon());

    // On screen with its first plot once this returns; closing it ends the loop.
    const auto window = std::make_unique<TForm1>();
    return QApplication::exec();
}
