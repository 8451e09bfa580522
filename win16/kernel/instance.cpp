// Instances. In this system there is one flat data space, so the instance
// of a procedure is the procedure itself.
#include "kernel/instance.h"

namespace kernel {

HINSTANCE program_instance() {
    return HINSTANCE(0x0F00);
}

} // namespace kernel

DLGPROC MakeProcInstance(DLGPROC proc, HINSTANCE) {
    return proc;
}

void FreeProcInstance(DLGPROC) {}
