// The game's windows, as the driver finds them.
#pragma once

#include <windows.h>

#include "zandorix.h"

namespace driver {

// The program's main window, once its board window is made; null before.
inline HWND main_window() {
    return hPuzzle ? GetParent(hPuzzle) : HWND();
}

} // namespace driver
