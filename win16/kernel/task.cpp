// Running the program: a fresh window system for each run.
#include "kernel/task.h"

#include "bwcc/bwcc.h"
#include "help/engine.h"
#include "kernel/crt_state.h"
#include "user/controls.h"
#include "user/session.h"

namespace kernel {

HINSTANCE program_instance() {
    return HINSTANCE(0x0F00);
}

int run_program(WinMainProc winmain, LPSTR cmdLine, int cmdShow) {
    user::Session session;
    help::Engine help;   // goes before the session: it closes the help window
    win16::crt::reset(); // rand seeded with 1, no file open: as a freshly loaded program
    user::register_control_classes();
    bwcc::register_classes();
    return winmain(program_instance(), HINSTANCE(), cmdLine, cmdShow);
}

} // namespace kernel
