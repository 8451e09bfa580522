// Update regions, WM_PAINT, device contexts on windows, and handing the
// pixels that changed to the host.
#pragma once

#include <windows.h>

#include "gdi/region.h"
#include "user/window.h"

namespace user {

// Adds `box` (client coordinates) to the update region of `w`; a window
// without WS_CLIPCHILDREN passes the parts that lie on its children on to them.
void invalidate(Window& w, const gdi::Box& box, bool erase);

// The whole window again: frame, caption and menu bar, its client area with
// erasing, and every descendant.
void invalidate_all(Window& w);

// The part of the client area of `w` that drawing may touch, in the
// coordinates of its top-level surface: inside every ancestor's client area,
// without siblings above it that clip (WS_CLIPSIBLINGS), without its own
// children when it has WS_CLIPCHILDREN. Empty when the window is not on screen.
gdi::Region visible_client(const Window& w);

// The WM_PAINT that the queue makes next: the first window, parents before
// children, that is on screen and has something to repaint.
bool paint_message(MSG& msg, HWND hwnd);

// Draws frames, captions and menu bars that are due (WM_NCPAINT).
void paint_nonclient_due();

// Hands each top-level window's changed pixels to the host.
void present_changes();

} // namespace user
