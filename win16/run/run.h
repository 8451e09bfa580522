// Running the program: everything one run owns is made when it starts and
// dropped when it ends, so that the next run in the same process starts
// from nothing. This stands above every module of the layer: it is the one
// place that knows them all.
#pragma once

#include <windows.h>

namespace run {

using WinMainProc = int (*)(HINSTANCE, HINSTANCE, LPSTR, int);

// Runs `winmain` as the one task of a fresh window system on the linked host
// and returns its exit value. When it returns, what the program left behind
// (windows, classes, timers, GDI objects, open files, the help window) is gone.
// A build whose memory lies where names would pass for numbers ends here,
// with a message, before the program runs (kernel/address_check.h).
int run_program(WinMainProc winmain, LPSTR cmdLine = const_cast<LPSTR>(""),
                int cmdShow = SW_SHOWNORMAL);

} // namespace run
