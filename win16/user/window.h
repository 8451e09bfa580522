// Windows: the record of each window, the table of handles, and the tree of
// parents, children and owners.
#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include "gdi/region.h"
#include "gdi/surface.h"
#include "host/host.h"
#include "user/class.h"

namespace user {

struct Window {
    HWND handle;
    std::shared_ptr<const WindowClass> cls;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD ex_style = 0;
    std::string text;
    HWND parent;                // none for a top-level window
    HWND owner;                 // top-level windows only
    std::vector<HWND> children; // topmost first
    UINT id = 0;                // child windows
    HMENU menu;                 // top-level windows
    int menu_height = 0;        // of its menu bar, laid out for the window's width
    HMENU system_menu;          // made when first needed, with WS_SYSMENU
    HINSTANCE instance;
    gdi::Box rect; // in the parent's client coordinates; on the screen for a top-level window
    std::vector<uint8_t> extra;
    std::any class_data; // what the code behind the window keeps for it (user/window_data.h)

    // Painting: the part of the client area to repaint, in client coordinates.
    gdi::Region update;
    bool erase = false;             // the background is to be erased at the next BeginPaint
    bool ncpaint = false;           // frame, caption and menu bar are to be drawn again
    bool caption_active = false;    // the caption is drawn as the active window's
    bool system_box_hilite = false; // the control box is shown selected (its menu is in use)
    int pressed_button = 0;         // the caption button held down: HTMINBUTTON, HTMAXBUTTON

    // Top-level windows: their pixels and the host surface that shows them.
    std::shared_ptr<gdi::Surface> surface;
    host::SurfaceId surface_id = 0;
    bool takes_wheel = false; // gets the layer's wheel message (user/input.h)

    bool created = false;    // WM_CREATE has returned
    bool destroying = false; // DestroyWindow has begun
    bool is_child() const { return (style & WS_CHILD) != 0; }
    bool visible() const { return (style & WS_VISIBLE) != 0; }
    bool enabled() const { return (style & WS_DISABLED) == 0; }
    bool iconic() const { return (style & WS_MINIMIZE) != 0; }
    int width() const { return rect.right - rect.left; }
    int height() const { return rect.bottom - rect.top; }
};

using WindowPtr = std::shared_ptr<Window>;

// A window may be larger than this, but its pixels stop here: what lies
// beyond is never drawn, and a huge window costs no more memory than this.
constexpr int max_surface_side = 4096;

// The pixels a top-level window's surface has: its size, up to the limit.
int surface_side(int side);

struct Windows {
    std::map<uint16_t, WindowPtr> by_handle;
    std::vector<HWND> top_levels; // topmost first
    HWND desktop;
    uint16_t next_handle = 0x20;
    int default_placements = 0;                 // CW_USEDEFAULT windows placed so far
    std::vector<host::SurfaceId> stacking_told; // topmost first, as the host was last told
};

// The top-level window that `hwnd` belongs to (itself when it is one).
Window* top_level_of(Window& w);
// Whether the window and all its ancestors are visible, and none is minimised.
bool shown_on_screen(const Window& w);

// The window's top-left corner and its client area's top-left corner in
// the coordinates of its top-level window's surface, and on the screen.
struct Point {
    int x = 0, y = 0;
};
Point window_origin_in_top(const Window& w);
Point client_origin_in_top(const Window& w);
Point client_origin_on_screen(const Window& w);
gdi::Box window_box_on_screen(const Window& w);

// The client area in the window's own coordinates (0, 0 its top-left corner).
gdi::Box client_box(const Window& w);

// Children and top-level windows in z-order, topmost first.
std::vector<HWND>& siblings_of(Window& w);

// Gives the window a new place and size, in its parent's client coordinates
// (on the screen for a top-level window), as SetWindowPos does with `flags`
// (SWP_NOSIZE, SWP_NOMOVE, SWP_NOREDRAW): WM_SIZE unless SWP_NOSIZE, then
// WM_MOVE unless SWP_NOMOVE, both sent before it returns.
void place_window(HWND hwnd, gdi::Box rect, UINT flags);

// The deepest visible, enabled window of `w` (itself included) under a point
// of the screen that lies in `w`.
Window* window_at(Window& w, int screen_x, int screen_y);

// Puts a top-level window above the others, with the windows it owns above it.
void bring_to_top(HWND top);

// Tells the host the order of the top-level windows' surfaces, where it has
// changed since it was last told.
void tell_stacking();

// Tells the host which part of a top-level window's surface lies inside
// its frame and caption.
void update_content_area(Window& w);

} // namespace user
