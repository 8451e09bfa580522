// The state of the window system in one run: every class, window, menu,
// timer and queued message lives in the one State, which the run's session
// owns (user/session.h), and the lookup of a window by its handle. This is
// the bottom of USER: it calls nothing.
#pragma once

#include <windows.h>

#include "user/access.h"
#include "user/class.h"
#include "user/focus.h"
#include "user/input.h"
#include "user/menu.h"
#include "user/queue.h"
#include "user/timer.h"
#include "user/window.h"

namespace user {

struct State {
    Classes classes;
    Windows windows;
    Menus menus;
    Queue queue;
    Timers timers;
    Focus focus;
    Input input;
    AccessState access;
    HWND menu_owner; // the window whose menus the menu loop works now
    int beeps = 0;
};

// The state of the running session, or nothing between sessions.
State* current();
// Makes `state` the running session's (nothing: none). Only the session calls it.
void set_current(State* state);

// The window of a handle, or nothing for a handle that names no live window.
Window* find(HWND hwnd);
// The same, kept alive while a caller holds it across calls into window procedures.
WindowPtr hold(HWND hwnd);

} // namespace user
