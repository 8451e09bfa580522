// One run of the program: the modules' states, made in the order they stand
// on each other and dropped in the reverse order.
#include "run/run.h"

#include "bwcc/bwcc.h"
#include "gdi/objects.h"
#include "help/engine.h"
#include "kernel/address_check.h"
#include "kernel/crt_state.h"
#include "kernel/instance.h"
#include "user/session.h"

namespace run {

namespace {

// Everything a run owns. The members go in the reverse of their order: the
// help window first, then every window (whose WM_DESTROY may still delete
// GDI objects and close files), then the GDI objects, then the files.
class Session {
  public:
    Session() {
        // The program imports BWCC, which registers its classes when it is loaded.
        bwcc::register_classes();
    }

  private:
    win16::crt::Session crt_;
    gdi::Session gdi_;
    user::Session user_;
    help::Engine help_;
};

} // namespace

int run_program(WinMainProc winmain, LPSTR cmdLine, int cmdShow) {
    kernel::require_names_above_numbers();
    Session session;
    return winmain(kernel::program_instance(), HINSTANCE(), cmdLine, cmdShow);
}

} // namespace run
