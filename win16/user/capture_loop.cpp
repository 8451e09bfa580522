/*
 * Tells mouse and key messages apart by their number ranges and runs the nested message loop built
 * on that test.
 */
#include "user/capture_loop.h"

namespace user {

bool is_mouse_message(UINT message) {
    return (message >= WM_MOUSEMOVE && message <= WM_RBUTTONDBLCLK) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCLBUTTONDBLCLK);
}

bool is_key_message(UINT message) {
    return message >= WM_KEYDOWN && message <= WM_SYSCHAR;
}

void run_capture_loop(HWND hwnd, const std::function<bool(const MSG&)>& take) {
    SetCapture(hwnd);
    // Tested again before each read, since the message just handled may have destroyed the window.
    while (IsWindow(hwnd) && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd) &&
           GetCapture() == hwnd) {
        MSG msg{};
        if (!GetMessage(&msg, HWND(), 0, 0)) {
            PostQuitMessage(int(msg.wParam));
            break;
        }
        if (is_mouse_message(msg.message) || is_key_message(msg.message)) {
            if (!take(msg)) break;
        } else {
            DispatchMessage(&msg);
        }
    }
    // Another window may have taken the capture meanwhile, and must keep it.
    if (GetCapture() == hwnd) ReleaseCapture();
}

} // namespace user
