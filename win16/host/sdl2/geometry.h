// Where a surface stands on the screen. The window system places surfaces in
// desktop pixels, frame and caption included; an SDL window shows only the
// content area of its surface, each pixel as a square of `scale` screen
// pixels. These functions convert between the two.
#pragma once

#include "host/host.h"

namespace sdl2host {

struct Placement {
    host::Rect outer;   // the whole surface, desktop pixels
    host::Rect content; // the part shown, surface pixels
    int scale = 1;
};

struct Point {
    int x = 0, y = 0;
};

// The SDL window's place and size on the screen, in screen pixels.
host::Rect screen_rect(const Placement& p);

// The surface pixel under screen pixel (x, y) of the SDL window; points
// outside it (the pointer held while dragging out) map beyond the content.
Point surface_point(const Placement& p, int x, int y);

// The content area once the surface is given `outer`: the frame around it
// keeps its widths.
host::Rect content_after_move(const Placement& p, host::Rect outer);

// The outer rectangle for an SDL window that the user has resized to
// width x height screen pixels, or that the window manager has moved to
// (x, y) on the screen.
host::Rect outer_after_resize(const Placement& p, int width, int height);
host::Rect outer_after_move(const Placement& p, int x, int y);

} // namespace sdl2host
