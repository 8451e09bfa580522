// The keyboard focus, the active top-level window, and the mouse capture.
#pragma once

#include <windows.h>

#include "user/window.h"

namespace user {

struct Focus {
    HWND focus;
    HWND active;
    HWND capture;
    bool text_wanted = false; // as the host was last told (host::text_input)
};

// Makes `top` the active window: WM_NCACTIVATE and WM_ACTIVATE to the window
// that loses it and to `top` (with `how`: WA_ACTIVE or WA_CLICKACTIVE).
void activate(HWND top, UINT how);

// Moves focus, activation and capture away from a window that is hidden or
// destroyed: activation passes to its owner, or to the topmost other window.
void release_window(Window& w);

// Tells the host whether the focus is now in a field that takes typed text
// (an edit control), when that differs from what it was last told.
void tell_text_input();

} // namespace user
