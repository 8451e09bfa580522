// DefWindowProc: what a window does with the messages its procedure passes on.
#include <algorithm>
#include <cstring>

#include "user/nonclient.h"
#include "user/paint.h"
#include "user/session.h"

namespace user {

namespace {

LRESULT set_text(Window& w, LPCSTR text) {
    w.text = text ? text : "";
    if (!w.is_child() && w.surface_id) host::set_surface_title(w.surface_id, w.text.c_str());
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

LRESULT sys_command(HWND hwnd, WPARAM command) {
    switch (command & 0xFFF0) {
    case SC_CLOSE: send(hwnd, WM_CLOSE, 0, 0); break;
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
    default: break;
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
    case WM_SYSCOMMAND: return sys_command(hwnd, wParam);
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
