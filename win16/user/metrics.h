// The sizes of the parts of a window outside its client area, by its style
// alone: the same on every host; and where a window goes on the screen.
#pragma once

#include <windows.h>

#include "gdi/region.h"

namespace user {

// Sizes in pixels, as GetSystemMetrics reports them.
constexpr int border_width = 1;       // WS_BORDER
constexpr int thick_frame_width = 4;  // WS_THICKFRAME, its outer line included
constexpr int dialog_frame_width = 4; // WS_DLGFRAME, DS_MODALFRAME
constexpr int caption_height = 20;    // WS_CAPTION: the bar and the line under it
constexpr int menu_line_height = 18;  // one line of a menu bar
constexpr int caption_button_size = 18;

// The longest time and distance between two presses of a double click.
constexpr int double_click_ms = 500;
constexpr int double_click_distance = 4;

// The width of the frame that `style` gives, the same on every side.
int frame_width(DWORD style, DWORD ex_style, bool top_level);

// The space taken above the client area by the caption.
int caption_space(DWORD style);

// The client area of a window of `style` that is `width` x `height`, in its
// own coordinates, below a menu bar `menu_height` high.
gdi::Box client_box_for(DWORD style, DWORD ex_style, bool top_level, int menu_height, int width,
                        int height);

// Where a top-level window of `width` x `height` asked for at `x`, `y` goes:
// moved as little as it takes to lie wholly on the screen, or, larger than
// the screen, with its top-left corner at the screen's.
RECT onto_screen(int x, int y, int width, int height);

} // namespace user
