// Moving and sizing a window by hand, for hosts where no window manager does
// it, and the buttons of the caption. The window takes its new place when the
// drag ends, with the messages that a move or a size from the window manager
// brings: WM_SIZE (for a new size) and WM_MOVE.
#pragma once

#include <windows.h>

namespace user {

// A press at `screen` on the caption (HTCAPTION) or the frame (HTLEFT to
// HTBOTTOMRIGHT): the window or its sides follow the pointer until the button
// is released. Escape gives the drag up.
void drag_frame(HWND hwnd, int hit, POINT screen);

// Move or Size from the system menu: the arrow keys move the window (for
// Size, the first arrow names the side that moves); Enter or a click keeps
// the new place, Escape gives it up.
void move_size_by_keys(HWND hwnd, bool size);

// A press on a caption button (HTMINBUTTON, HTMAXBUTTON): the button shows
// pressed while the pointer is on it; released there, the window gets the
// button's system command.
void press_caption_button(HWND hwnd, int hit);

} // namespace user
