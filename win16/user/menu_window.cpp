// The window procedure of the popup menus' class "#32768": the window only
// shows its menu; the menu loop (user/menu_tracker.h) works it.
#include "user/gdi_scope.h"
#include "user/menu_popup.h"

namespace user {

LRESULT CALLBACK popup_window_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        Painting painting(hwnd);
        paint_popup(hwnd, painting.dc());
        return 0;
    }
    case WM_ERASEBKGND: return 1; // the paint covers every pixel
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace user
