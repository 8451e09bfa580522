// Where a surface stands on the screen. The window system places surfaces in
// desktop pixels, frame and caption included; an SDL window shows only the
// content area of its surface, each pixel as a square of `scale` device
// pixels. SDL places and sizes windows, and reports the pointer, in points
// of `density` device pixels a side (1 on X; a Wayland output's scale where
// the windows' buffers have that many pixels a point), and `scale` is a
// whole multiple of `density`. These functions convert between the two.
#pragma once

#include "host/host.h"

namespace sdl2host {

struct Placement {
    host::Rect outer;   // the whole surface, desktop pixels
    host::Rect content; // the part shown, surface pixels
    int scale = 1;      // device pixels a side of a surface pixel
    int density = 1;    // device pixels a side of a point
};

struct Point {
    int x = 0, y = 0;
};

// The SDL window's place and size on the screen, in points.
host::Rect screen_rect(const Placement& p);

// The window's size in device pixels: what its buffer holds.
host::Size device_size(const Placement& p);

// The surface pixel under point (x, y) of the SDL window; points outside it
// (the pointer held while dragging out) map beyond the content.
Point surface_point(const Placement& p, int x, int y);

// The content area once the surface is given `outer`: the frame around it
// keeps its widths.
host::Rect content_after_move(const Placement& p, host::Rect outer);

// The outer rectangle for an SDL window that the user has resized to
// width x height points, or that the window manager has moved to point
// (x, y) of the screen.
host::Rect outer_after_resize(const Placement& p, int width, int height);
host::Rect outer_after_move(const Placement& p, int x, int y);

} // namespace sdl2host
