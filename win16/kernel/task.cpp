// Running the program: a fresh window system for each run.
#include "kernel/task.h"

#include "bwcc/bwcc.h"
#include "user/controls.h"
#include "user/session.h"

namespace kernel {

HINSTANCE program_instance() {
    return HINSTANCE(0x0F00);
}

int run_program(WinMainProc winmain, LPSTR cmdLine, int cmdShow) {
    user::Session session;
    user::register_control_classes();
    bwcc::register_classes();
    return winmain(program_instance(), HINSTANCE(), cmdLine, cmdShow);
}

} // namespace kernel
