// What the host is told of a top-level window beyond its place and pixels:
// the frame that its style asks for, and the icon that stands for it.
#pragma once

#include <windows.h>

#include "host/host.h"
#include "user/window.h"

namespace user {

// The frame of a top-level window: what its style offers (caption, system
// menu, minimise and maximise boxes, a frame that sizes), whether it is a
// dialog box (owned, with a fixed frame) or a menu popup.
host::Frame frame_of(const Window& w);

// The icon a top-level window shows: its class's; a window whose class has
// none (a dialog box) shows that of the window it belongs to, and failing
// that the icon of the task's own window class, as the task switcher did.
// NULL when no class of the task has one.
HICON icon_of(const Window& w);

// Tells the host the icon of a top-level window just given its surface.
void send_surface_icon(const Window& w);

// Tells the host the title a top-level window shows under its icon when it
// is minimised: its text, trailing blanks left out, in the system font.
void send_icon_title(const Window& w);

} // namespace user
