// The parts of a window outside its client area: where its caption and
// menu bar lie, and hit-testing.
#include "user/nonclient.h"

#include "user/window.h"

namespace user {

// Works out the caption and menu bar as boxes relative to the window's own top-left corner, and
// names the part of a window under a screen point. Both boxes sit inside the frame, with the menu
// bar directly below the caption. The hit test shifts the point into those coordinates once, tries
// client area, menu bar and caption, and leaves whatever remains to the frame.
gdi::Box caption_box(const Window& w) {
    int cap = caption_space(w.style);
    if (!cap) return {};
    int f = frame_width(w.style, w.ex_style, !w.is_child());
    return {f, f, w.width() - f, f + cap};
}

gdi::Box menu_bar_box(const Window& w) {
    if (w.is_child() || !w.menu_height) return {};
    int f = frame_width(w.style, w.ex_style, true);
    int top = f + caption_space(w.style);
    return {f, top, w.width() - f, top + w.menu_height};
}

int hit_test(const Window& w, int screen_x, int screen_y) {
    gdi::Box whole = window_box_on_screen(w);
    if (!whole.contains(screen_x, screen_y)) return HTNOWHERE;
    int x = screen_x - whole.left, y = screen_y - whole.top;
    if (client_box(w).contains(x, y)) return HTCLIENT;
    if (menu_bar_box(w).contains(x, y)) return HTMENU;
    gdi::Box cap = caption_box(w);
    if (cap.contains(x, y)) {
        // Tested before the buttons, so the system menu wins where a very narrow caption makes
        // them overlap.
        if ((w.style & WS_SYSMENU) && x < cap.left + caption_button_size) return HTSYSMENU;
        int right = cap.right;
        if (w.style & WS_MINIMIZEBOX) {
            if (x >= right - caption_button_size) return HTMINBUTTON;
            right -= caption_button_size;
        }
        if ((w.style & WS_MAXIMIZEBOX) && x >= right - caption_button_size) return HTMAXBUTTON;
        return HTCAPTION;
    }
    // Without a sizing frame, no edge may answer as a sizing handle.
    if (!(w.style & WS_THICKFRAME)) return HTBORDER;
    // The frame's corners reach as far as a caption button along each side.
    int reach = caption_button_size + thick_frame_width;
    bool left = x < thick_frame_width, right = x >= w.width() - thick_frame_width;
    bool top = y < thick_frame_width, bottom = y >= w.height() - thick_frame_width;
    bool near_left = x < reach, near_right = x >= w.width() - reach;
    bool near_top = y < reach, near_bottom = y >= w.height() - reach;
    // Corners go before sides, since a corner point also lies in a side strip. With a frame of 4
    // and a button of 18, reach is 22: at y = 2, x = 10 gives HTTOPLEFT and x = 22 gives HTTOP.
    if ((top && near_left) || (left && near_top)) return HTTOPLEFT;
    if ((top && near_right) || (right && near_top)) return HTTOPRIGHT;
    if ((bottom && near_left) || (left && near_bottom)) return HTBOTTOMLEFT;
    if ((bottom && near_right) || (right && near_bottom)) return HTBOTTOMRIGHT;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
    if (top) return HTTOP;
    return HTBOTTOM;
}

} // namespace user
