// The parts of a window outside its client area: frame, caption and menu
// bar. Their sizes follow the style alone and are the same on every host.
#pragma once

#include <windows.h>

#include "gdi/region.h"
#include "user/metrics.h"
#include "user/window.h"

namespace user {

// The menu bar of a top-level window in its own coordinates (empty without one).
gdi::Box menu_bar_box(const Window& w);
// The caption bar in the window's own coordinates (empty without one).
gdi::Box caption_box(const Window& w);

// What lies under a point of the screen: HTCLIENT, HTCAPTION, HTMENU, a frame part...
int hit_test(const Window& w, int screen_x, int screen_y);

// Draws frame, caption and menu bar into the window's surface.
void draw_nonclient(Window& w);

} // namespace user
