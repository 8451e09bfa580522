// Non-client metrics: frames, captions and menu bars by style, the system
// metrics that report them, AdjustWindowRect, and hit-testing.
#include "user/nonclient.h"

#include <algorithm>

#include "user/menu.h"
#include "user/session.h"

namespace user {

int frame_width(DWORD style, DWORD ex_style, bool top_level) {
    if (style & WS_THICKFRAME) return thick_frame_width;
    if ((ex_style & WS_EX_DLGMODALFRAME) || (top_level && (style & DS_MODALFRAME)))
        return dialog_frame_width;
    if ((style & WS_CAPTION) == WS_DLGFRAME) return dialog_frame_width;
    if (style & WS_BORDER) return border_width;
    return 0;
}

int caption_space(DWORD style) {
    return (style & WS_CAPTION) == WS_CAPTION ? caption_height : 0;
}

gdi::Box client_box_for(DWORD style, DWORD ex_style, bool top_level, int menu_height, int width,
                        int height) {
    int f = frame_width(style, ex_style, top_level);
    int top = f + caption_space(style) + (top_level ? menu_height : 0);
    gdi::Box b{f, top, width - f, height - f};
    b.right = std::max(b.right, b.left);
    b.bottom = std::max(b.bottom, b.top);
    return b;
}

bool update_menu_height(Window& w) {
    int f = frame_width(w.style, w.ex_style, true);
    int h = !w.is_child() && w.menu ? menu_bar_height(w.menu, w.width() - 2 * f) : 0;
    bool changed = h != w.menu_height;
    w.menu_height = h;
    return changed;
}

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
        if ((w.style & WS_SYSMENU) && x < cap.left + caption_button_size) return HTSYSMENU;
        int right = cap.right;
        if (w.style & WS_MINIMIZEBOX) {
            if (x >= right - caption_button_size) return HTMINBUTTON;
            right -= caption_button_size;
        }
        if ((w.style & WS_MAXIMIZEBOX) && x >= right - caption_button_size) return HTMAXBUTTON;
        return HTCAPTION;
    }
    if (!(w.style & WS_THICKFRAME)) return HTBORDER;
    // The frame's corners reach as far as a caption button along each side.
    int reach = caption_button_size + thick_frame_width;
    bool left = x < thick_frame_width, right = x >= w.width() - thick_frame_width;
    bool top = y < thick_frame_width, bottom = y >= w.height() - thick_frame_width;
    bool near_left = x < reach, near_right = x >= w.width() - reach;
    bool near_top = y < reach, near_bottom = y >= w.height() - reach;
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

using namespace user;

int GetSystemMetrics(int index) {
    host::Size desk = host::desktop_size();
    switch (index) {
    case SM_CXSCREEN: return desk.width;
    case SM_CYSCREEN: return desk.height;
    case SM_CXFULLSCREEN: return desk.width;
    case SM_CYFULLSCREEN: return desk.height - caption_height;
    case SM_CYCAPTION: return caption_height;
    case SM_CXBORDER:
    case SM_CYBORDER: return border_width;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return dialog_frame_width;
    case SM_CXFRAME:
    case SM_CYFRAME: return thick_frame_width;
    case SM_CYMENU: return menu_line_height;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL: return 17;
    case SM_CXSIZE:
    case SM_CYSIZE: return caption_button_size;
    case SM_CXMIN: return 3 * caption_button_size + 2 * thick_frame_width;
    case SM_CYMIN: return caption_height + 2 * thick_frame_width;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return double_click_distance;
    case SM_MOUSEPRESENT: return 1;
    default: return 0;
    }
}

void AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (!rect) return;
    bool top_level = !(style & WS_CHILD);
    int f = frame_width(style, exStyle, top_level);
    int top = f + caption_space(style) + (menu && top_level ? menu_line_height + 1 : 0);
    rect->left = int16_t(rect->left - f);
    rect->right = int16_t(rect->right + f);
    rect->top = int16_t(rect->top - top);
    rect->bottom = int16_t(rect->bottom + f);
}

void AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) {
    AdjustWindowRectEx(rect, style, menu, 0);
}
