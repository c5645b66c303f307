// Build step: writes the program icon as the PNG that desktops look up.

#include <cstdio>

#include "ui/program_icon.h"

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: quelvane_icon_png OUTPUT.png\n", stderr);
        return 2;
    }
    if (!ui::ProgramIconImage().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "quelvane_icon_png: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
