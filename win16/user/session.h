// The window system of one run of the program: every class, window, menu,
// timer and queued message lives in the one Session, and goes with it.
#pragma once

#include <windows.h>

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
    HWND menu_owner; // the window whose menus the menu loop works now
    int beeps = 0;
};

// The state of the running session, or nothing between sessions.
State* current();

// Sets the window system up (the desktop window and USER's own classes:
// the menu popups, the standard controls and dialogs) and tears it down again: every window is destroyed, with its messages, and
// every class, menu and timer is forgotten. Only one lives at a time.
class Session {
  public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
};

} // namespace user
