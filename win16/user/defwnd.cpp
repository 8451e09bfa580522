// DefWindowProc: what a window does with the messages its procedure passes on.
#include <algorithm>
#include <cstring>

#include "user/menu_loop.h"
#include "user/message.h"
#include "user/nonclient.h"
#include "user/paint.h"
#include "user/state.h"
#include "user/surface_look.h"
#include "user/system_menu.h"
#include "user/window_drag.h"

namespace user {

namespace {

LRESULT set_text(Window& w, LPCSTR text) {
    w.text = text ? text : "";
    if (!w.is_child() && w.surface_id) {
        host::set_surface_title(w.surface_id, w.text.c_str());
        send_icon_title(w);
    }
    if ((w.style & WS_CAPTION) == WS_CAPTION) w.ncpaint = true;
    return TRUE;
}

LRESULT get_text(const Window& w, WPARAM max, LPARAM buffer) {
    char* out = reinterpret_cast<char*>(buffer);
    if (!out || max == 0) return 0;
    size_t n = std::min(w.text.size(), size_t(max - 1));
    std::memcpy(out, w.text.data(), n);
    out[n] = '\0';
    return LRESULT(n);
}

LRESULT erase_background(Window& w, HDC hdc) {
    HBRUSH brush = w.cls ? w.cls->background : HBRUSH();
    if (!brush) return 0;
    gdi::Box c = client_box(w);
    RECT r{0, 0, int16_t(c.right - c.left), int16_t(c.bottom - c.top)};
    FillRect(hdc, &r, brush);
    return 1;
}

POINT point_of(LPARAM lParam) {
    return POINT{int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))};
}

// The window that a system command from a child's keys is for.
HWND top_of(Window& w) {
    return top_level_of(w)->handle;
}

LRESULT sys_command(HWND hwnd, WPARAM command, LPARAM lParam) {
    // The low four bits carry, for the mouse, what the press was on.
    int low = int(command & 0x000F);
    switch (command & 0xFFF0) {
    case SC_CLOSE: send(hwnd, WM_CLOSE, 0, 0); break;
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
    case SC_MOVE:
        if (low)
            drag_frame(hwnd, HTCAPTION, point_of(lParam));
        else
            move_size_by_keys(hwnd, false);
        break;
    case SC_SIZE:
        if (low)
            drag_frame(hwnd, low + HTLEFT - 1, point_of(lParam));
        else
            move_size_by_keys(hwnd, true);
        break;
    case SC_MOUSEMENU: menu_from_mouse(hwnd, low, point_of(lParam)); break;
    case SC_KEYMENU: menu_from_key(hwnd, char(lParam)); break;
    default: break;
    }
    return 0;
}

// A press on the frame, caption or menu bar: the menus open, the caption
// buttons are pressed; where no window manager does it, the caption moves
// the window and the frame sizes it.
LRESULT non_client_press(HWND hwnd, int hit, LPARAM lParam) {
    switch (hit) {
    case HTMENU:
    case HTSYSMENU: send(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU | WPARAM(hit), lParam); break;
    case HTMINBUTTON:
    case HTMAXBUTTON: press_caption_button(hwnd, hit); break;
    case HTCAPTION: send(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam); break;
    default:
        if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT)
            send(hwnd, WM_SYSCOMMAND, SC_SIZE | WPARAM(hit - HTLEFT + 1), lParam);
        break;
    }
    return 0;
}

// A double click on the control box closes the window, as its menu's Close
// would; elsewhere its second press is a press like the first.
LRESULT non_client_double_click(Window& w, int hit, LPARAM lParam) {
    if (hit != HTSYSMENU) return non_client_press(w.handle, hit, lParam);
    HMENU menu = system_menu(w);
    if (!menu) return 0;
    update_system_menu(w);
    if (!(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)))
        send(w.handle, WM_SYSCOMMAND, SC_CLOSE, 0);
    return 0;
}

// Alt with a character opens the menu bar at that character's item; Alt
// with the space bar, the system menu.
LRESULT sys_char(Window& w, WPARAM ch, LPARAM lParam) {
    bool alt = (lParam & (1L << 29)) != 0;
    if (!alt || ch == '\t' || ch == VK_ESCAPE) return 0;
    send(top_of(w), WM_SYSCOMMAND, SC_KEYMENU, LPARAM(ch));
    return 0;
}

// F10, or Alt pressed and released with nothing else, selects the menu bar.
LRESULT sys_key_up(Window& w, WPARAM vk) {
    Input& in = current()->input;
    if ((vk == VK_MENU || vk == VK_F10) && in.menu_key == vk) {
        in.menu_key = 0;
        send(top_of(w), WM_SYSCOMMAND, SC_KEYMENU, 0);
    }
    return 0;
}

} // namespace

} // namespace user

using namespace user;

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowPtr w = hold(hwnd);
    if (!w) return 0;
    switch (message) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        if (cs && cs->lpszName) set_text(*w, cs->lpszName);
        return TRUE;
    }
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND: return sys_command(hwnd, wParam, lParam);
    case WM_NCLBUTTONDOWN: return non_client_press(hwnd, int(wParam), lParam);
    case WM_NCLBUTTONDBLCLK: return non_client_double_click(*w, int(wParam), lParam);
    case WM_SYSCHAR: return sys_char(*w, wParam, lParam);
    case WM_SYSKEYUP: return sys_key_up(*w, wParam);
    case WM_SETTEXT: return set_text(*w, reinterpret_cast<LPCSTR>(lParam));
    case WM_GETTEXT: return get_text(*w, wParam, lParam);
    case WM_GETTEXTLENGTH: return LRESULT(w->text.size());
    case WM_ERASEBKGND: return erase_background(*w, HDC(uint16_t(wParam)));
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_NCPAINT: draw_nonclient(*w); return 0;
    case WM_NCACTIVATE:
        w->caption_active = wParam != 0;
        if (shown_on_screen(*w)) draw_nonclient(*w);
        return TRUE;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !w->iconic()) SetFocus(hwnd);
        return 0;
    case WM_MOUSEACTIVATE:
        if (w->is_child())
            if (LRESULT r = send(w->parent, WM_MOUSEACTIVATE, wParam, lParam)) return r;
        return MA_ACTIVATE;
    case WM_NCHITTEST: return hit_test(*w, int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam)));
    case WM_SYSKEYDOWN:
        // Alt+F4 closes the window, as its system menu would.
        if (wParam == VK_F4 && (lParam & (1L << 29))) {
            Window* top = top_level_of(*w);
            PostMessage(top->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        return 0;
    case WM_CTLCOLOR:
        SetBkColor(HDC(uint16_t(wParam)), GetSysColor(COLOR_WINDOW));
        SetTextColor(HDC(uint16_t(wParam)), GetSysColor(COLOR_WINDOWTEXT));
        return LRESULT(HBRUSH(GetStockObject(WHITE_BRUSH)).value);
    default: return 0;
    }
}
