// Procedure instances. In this system there is one flat data space, so the
// instance of a procedure is the procedure itself.
#include <windows.h>

DLGPROC MakeProcInstance(DLGPROC proc, HINSTANCE) {
    return proc;
}

void FreeProcInstance(DLGPROC) {}
