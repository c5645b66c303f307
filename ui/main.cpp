// Quelvane: the electric field of a finite charged wire, drawn and probed.
//
// The window has no command line: every argument is ignored, except for
// `--explore-window`, which opens the Explore window beside it at start (the
// desktop entry's "Quelvane with Explore"); `--layout`, which prints the
// layout of the windows the program starts with as their widgets have it
// (see ui/layout_listing.h) instead of showing them, and exits; and
// `--explore L D x y`, which prints the lesson around the wire of length L
// and density D at the point (x, y) as JSON (app/explore_record.h), the texts
// read as the input boxes read theirs, and exits.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QApplication>

#include "app/explore_record.h"
#include "app/say.h"
#include "ui/decimal_separator.h"
#include "ui/display.h"
#include "ui/error_box.h"
#include "ui/form1.h"
#include "ui/layout_listing.h"
#include "ui/program_icon.h"

namespace {

bool Asked(int argc, char* argv[], std::string_view option) {
    return std::any_of(argv + 1, argv + argc, [&](const char* argument) { return std::string_view(argument) == option; });
}

// The windows the program starts with: the main window, on screen with its
// first plot, and Explore beside it where asked for.
std::unique_ptr<TForm1> OpenWindows(int argc, char* argv[]) {
    auto window = std::make_unique<TForm1>();
    if (Asked(argc, argv, "--explore-window"))
        window->OpenExplore();
    return window;
}

// The windows built off screen, whatever display there is, and their layout read back.
int PrintLayout(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const std::unique_ptr<TForm1> window = OpenWindows(argc, argv);
    const std::string listing = ui::LayoutListing(*window);
    return std::fputs(listing.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}

// `--explore L D x y` where it is the first argument: the record, or the
// error of a text that is not a number (exit code 1), or how to ask (2).
std::optional<int> Explore(int argc, char* argv[]) {
    if (argc < 2 || std::string_view(argv[1]) != "--explore")
        return std::nullopt;
    if (argc != 6) {
        std::fprintf(stderr, "%s\n", app::Say("start.explore-usage").c_str());
        return 2;
    }
    const app::ExploreOutcome outcome =
        app::ExploreFromTexts(argv[2], argv[3], argv[4], argv[5], ui::SystemDecimalSeparator());
    if (outcome.error) {
        std::fprintf(stderr, "%s\n", outcome.error->c_str());
        return 1;
    }
    return std::fputs((outcome.json + "\n").c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (const std::optional<int> explored = Explore(argc, argv))
        return *explored;
    if (Asked(argc, argv, "--layout"))
        return PrintLayout(argc, argv);
    // Qt's own complaint about a missing display is long and ends in an abort.
    if (const std::optional<std::string> missing = ui::MissingDisplayMessage()) {
        std::fprintf(stderr, "%s\n", missing->c_str());
        return 1;
    }
    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("quelvane"));
    QApplication::setWindowIcon(ui::ProgramIcon());

    // On screen with its first plot once this returns; closing the main
    // window ends the loop.
    const std::unique_ptr<TForm1> window = OpenWindows(argc, argv);
    return QApplication::exec();
}
