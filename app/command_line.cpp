/*
 * Decides from the arguments alone whether the program ends at once, printing the help, the
 * version or a refusal, or goes on to the game.
 */
#include "command_line.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* help =
    "Usage: zandorix [--help | --version]\n"
    "Zandorix " ZANDORIX_VERSION ", a memory game: find the pairs among face-down tiles.\n"
    "It opens in a window of the desktop (X11 or Wayland) and keeps its\n"
    "table of high scores in ZANDORIX.HSC in the current directory\n"
    "(zandorix-launcher, which the desktop's menu starts, runs it in\n"
    "~/.local/share/zandorix).\n"
    "\n"
    "  --help     print this help and end\n"
    "  --version  print the version and end\n"
    "\n"
    "Environment:\n"
    "  ZANDORIX_SCALE  the factor by which the picture is enlarged, 1 to\n"
    "                  8, in place of the desktop's own scale (GDK_SCALE,\n"
    "                  QT_SCALE_FACTOR, Xft.dpi) or, without one, the\n"
    "                  one chosen from the display\n";

bool is(const char* arg, const char* option) {
    return std::strcmp(arg, option) == 0;
}

} // namespace

std::optional<int> answer_command_line(int argc, char** argv) {
    // An argc of 0 also lands here, so argv[1] is read only when it exists.
    if (argc < 2) return std::nullopt;
    if (argc == 2 && is(argv[1], "--help")) {
        // The help text ends in its own newline, so fputs; the version line below gets its from
        // puts.
        std::fputs(help, stdout);
        return 0;
    }
    if (argc == 2 && is(argv[1], "--version")) {
        std::puts("zandorix " ZANDORIX_VERSION);
        return 0;
    }
    // The first argument not taken: one of neither option, or the second of two.
    int refused = 1;
    // Stopping at argc - 1 keeps the index on a real argument: "--help --version" (argc 3) moves
    // from 1 to 2 and names "--version", while "foo --help" stays at 1.
    while (refused < argc - 1 && (is(argv[refused], "--help") || is(argv[refused], "--version")))
        ++refused;
    std::fprintf(stderr, "zandorix: it does not take \"%s\" (zandorix --help says what it takes)\n",
                 argv[refused]);
    return 2;
}
