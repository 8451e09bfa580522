// The system menu of a window with WS_SYSMENU, shown from the control box at
// the left of its caption: Restore, Move, Size, Minimize, Maximize and Close,
// each grayed where the window cannot do it now.
#pragma once

#include <windows.h>

#include "user/window.h"

namespace user {

// The window's system menu, made when it is first asked for; none for a
// window without WS_SYSMENU. It goes with the window.
HMENU system_menu(Window& w);

// Grays and enables the items as the window stands now: its style (the
// frame and boxes it has) and whether it is minimised. Maximize is always
// grayed: the window system keeps no maximised state.
void update_system_menu(Window& w);

// Destroys the window's system menu, if it has one.
void drop_system_menu(Window& w);

} // namespace user
