// Loading and running the program: the window system is set up, the
// program's WinMain runs, and everything is torn down when it returns, so
// that the next run in the same process starts from nothing.
#pragma once

#include <windows.h>

namespace kernel {

using WinMainProc = int (*)(HINSTANCE, HINSTANCE, LPSTR, int);

// Runs `winmain` as the one task of a fresh window system on the linked host
// and returns its exit value.
int run_program(WinMainProc winmain, LPSTR cmdLine = const_cast<LPSTR>(""),
                int cmdShow = SW_SHOWNORMAL);

// The instance handle of the running program.
HINSTANCE program_instance();

} // namespace kernel
