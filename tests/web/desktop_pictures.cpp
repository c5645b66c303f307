// Writes the desktop window's retained picture for a table of inputs, so that
// the browser tests can hold the page's canvas against it pixel by pixel.
//
//   quelvane_desktop_pictures --list
//       the table: one case a line, name, length text and density text
//       separated by tabs
//   quelvane_desktop_pictures OUTDIR [NAME...]
//       for each case (all, or those named): OUTDIR/NAME.rgba, the 603 x 432
//       picture after the Plot as R, G, B, 255 per pixel, rows top to
//       bottom, and OUTDIR/NAME.txt, the text of the error report the Plot
//       ended with (empty when it ran to its end)
//
// The real window is built headless, with the report recorded instead of
// shown; the texts are typed into Edit1 and Edit2 and Plot is clicked, as a
// user would. Numbers are read with ".", as the page reads them in an
// English browser.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "ui/form1.h"

namespace {

struct Case {
    const char* name;
    const char* length;
    const char* density;
};

// The start-up picture, wires whose arrows take other paths through the
// drawing (a fractional length; one so long that the arrows are all the same
// size), a wire without charge, a density so large that the field overflows
// single precision next to the wire after the rows below it are drawn (on a
// short wire, whose arrows the page works out in one place, and on a longer
// one, whose arrows it hands out to several workers), and a text that is not
// a number (the area left blank).
constexpr Case kCases[] = {
    {"default", "4", "2"},
    {"wire_100_5", "100.5", "2"},
    {"wire_1500", "1500", "2"},
    {"zero_density", "4", "0"},
    {"fault_half_way", "4", "1e36"},
    {"fault_half_way_120", "120", "3e36"},
    {"bad_text", "abc", "2"},
};

const Case* CaseNamed(std::string_view name) {
    for (const Case& c : kCases)
        if (name == c.name)
            return &c;
    return nullptr;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::cerr << "Cannot write " << path << "\n";
        return false;
    }
    return true;
}

bool WritePicture(const std::string& outdir, const Case& c) {
    std::optional<std::string> report;
    // A fresh window for each case: its first Plot ("4", "2") has run when
    // the constructor returns, as when the program starts.
    const auto form = std::make_unique<TForm1>([&report, &c](const std::string& text) {
        if (report)
            std::cerr << c.name << ": a second report: " << text << "\n";
        report = text;
    });
    const bool startUp = std::string_view(c.name) == "default";
    if (!startUp) {
        form->Edit1->setText(QString::fromUtf8(c.length));
        form->Edit2->setText(QString::fromUtf8(c.density));
        form->Button1->click();
    } else if (form->Edit1->text().toStdString() != c.length || form->Edit2->text().toStdString() != c.density) {
        std::cerr << "The window starts with other texts than the default case's\n";
        return false;
    }

    const app::PictureView picture = form->Core().Picture();
    std::string rgba;
    rgba.reserve(static_cast<std::size_t>(picture.width) * picture.height * 4);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const app::Color colour = picture.PixelAt(x, y);
            rgba.push_back(static_cast<char>((colour >> 16) & 0xFF));
            rgba.push_back(static_cast<char>((colour >> 8) & 0xFF));
            rgba.push_back(static_cast<char>(colour & 0xFF));
            rgba.push_back(static_cast<char>(0xFF));
        }
    const std::string base = outdir + "/" + c.name;
    return WriteFile(base + ".rgba", rgba) && WriteFile(base + ".txt", report.value_or(""));
}

} // namespace

int main(int argc, char* argv[]) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--list") {
        for (const Case& c : kCases)
            std::printf("%s\t%s\t%s\n", c.name, c.length, c.density);
        return 0;
    }
    if (args.empty() || args[0].starts_with("-")) {
        std::fprintf(stderr, "usage: %s --list | OUTDIR [NAME...]\n", argv[0]);
        return 2;
    }
    std::vector<const Case*> chosen;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const Case* c = CaseNamed(args[i]);
        if (!c) {
            std::fprintf(stderr, "No case named %.*s\n", static_cast<int>(args[i].size()), args[i].data());
            return 2;
        }
        chosen.push_back(c);
    }
    if (chosen.empty())
        for (const Case& c : kCases)
            chosen.push_back(&c);

    // Headless, and the numbers read as the page reads them in English.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("LC_ALL", "C", 1);
    QApplication application(argc, argv);
    const std::string outdir(args[0]);
    for (const Case* c : chosen)
        if (!WritePicture(outdir, *c))
            return 1;
    return 0;
}
