#include "program.h"

#include "app_icon.h"
#include "main.h"
#include "platform/widgets/application.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace quorlin {

namespace {

const char* const kUsage =
    "Usage: quorlin [DRAWFILE]\n"
    "Shows a history of number draws, counts the hits of the tickets typed beside it and\n"
    "exports the table.\n"
    "\n"
    "  DRAWFILE   draw file to load at start (default: 7x35.txt next to the program)\n"
    "  -h, --help     show this help and exit\n"
    "  --version      show the version and exit\n"
    "\n"
    "In the window: Esc toggles maximised and normal size.\n";

bool hasDisplay(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0)
            return true;
    for (const char* var : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = std::getenv(var);
        if (v && *v)
            return true;
    }
    return false;
}

} // namespace

int runProgram(int argc, char** argv) {
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("quorlin %s\n", QUORLIN_VERSION);
        return 0;
    }
    if (!hasDisplay(argc, argv)) {
        std::fputs("quorlin: no display found (DISPLAY and WAYLAND_DISPLAY are not set); run it "
                   "on a desktop, under xvfb-run, or with QT_QPA_PLATFORM=offscreen\n",
                   stderr);
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setWindowIcon(appIcon());
    TForm1 form;
    form.show();
    return app.exec();
}

} // namespace quorlin
