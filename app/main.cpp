// zandorix: the unchanged program in real windows, on the SDL2 host. It ends
// with the program's exit value, or with 1 and one line saying why when no
// display can be opened; --help and --version print and end; told to end by
// SIGTERM, SIGINT or SIGHUP, it ends the program's session as when the
// desktop closes, then ends by that signal.
#include <cstdio>

#include "command_line.h"
#include "host/sdl2/sdl2.h"
#include "host/shared/end_signals.h"
#include "icon_drawings.h"
#include "run/run.h"
#include "zandorix.h"

int main(int argc, char** argv) {
    if (auto answered = answer_command_line(argc, argv)) return *answered;
    sdl2host::set_identity({"zandorix", "Zandorix", ZANDORIX_DESKTOP_ID});
    give_icon_drawings();
    if (auto error = sdl2host::open_display()) {
        std::fprintf(stderr,
                     "zandorix: %s; the game plays in a window of a desktop: start it from "
                     "the desktop's menu, or from a terminal of the desktop\n",
                     error->c_str());
        return 1;
    }
    int status = run::run_program(WINMAIN);
    sdl2host::close_display();
    hostshared::end_as_signalled();
    return status;
}
