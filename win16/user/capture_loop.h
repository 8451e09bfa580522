// A modal loop that keeps the mouse and the keyboard for itself while the
// task's other messages go on being dispatched, so that ticks and paints
// continue. The menus run in one, and so do moving and sizing a window by hand.
#pragma once

#include <functional>

#include <windows.h>

namespace user {

bool is_mouse_message(UINT message);
bool is_key_message(UINT message);

// Takes the mouse capture for `hwnd` and reads the task's messages: each
// mouse and key message goes to `take`, which answers whether the loop goes
// on; every other message is dispatched. The loop also ends when the window
// is destroyed, hidden or disabled, or loses the capture (a modal box opened
// meanwhile, say), and when the session ends, whose WM_QUIT is posted again
// for the loops around. The capture is released at the end.
void run_capture_loop(HWND hwnd, const std::function<bool(const MSG&)>& take);

} // namespace user
