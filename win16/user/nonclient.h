// The parts of a window outside its client area: frame, caption and menu
// bar. Their sizes follow the style alone and are the same on every host.
#pragma once

#include <windows.h>

#include "gdi/region.h"
#include "user/window.h"

namespace user {

// Sizes in pixels, as GetSystemMetrics reports them.
constexpr int border_width = 1;       // WS_BORDER
constexpr int thick_frame_width = 4;  // WS_THICKFRAME, its outer line included
constexpr int dialog_frame_width = 4; // WS_DLGFRAME, DS_MODALFRAME
constexpr int caption_height = 20;    // WS_CAPTION: the bar and the line under it
constexpr int menu_line_height = 18;  // one line of a menu bar
constexpr int caption_button_size = 18;

// The width of the frame that `style` gives, the same on every side.
int frame_width(DWORD style, DWORD ex_style, bool top_level);

// The space taken above the client area by the caption.
int caption_space(DWORD style);

// The client area of a window of `style` that is `width` x `height`, in its
// own coordinates, below a menu bar `menu_height` high.
gdi::Box client_box_for(DWORD style, DWORD ex_style, bool top_level, int menu_height, int width,
                        int height);

// Lays the window's menu bar out again for its present width; true when its
// height changed.
bool update_menu_height(Window& w);

// The menu bar of a top-level window in its own coordinates (empty without one).
gdi::Box menu_bar_box(const Window& w);
// The caption bar in the window's own coordinates (empty without one).
gdi::Box caption_box(const Window& w);

// What lies under a point of the screen: HTCLIENT, HTCAPTION, HTMENU, a frame part...
int hit_test(const Window& w, int screen_x, int screen_y);

// Draws frame, caption and menu bar into the window's surface.
void draw_nonclient(Window& w);

} // namespace user
