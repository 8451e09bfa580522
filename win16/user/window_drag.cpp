/*
 * Turns pointer and key messages into a new box for a window, or into a system command for a
 * caption button. Each entry point looks the window up, turns away one it can't act on, then runs
 * a capture loop whose handler returns false to end it. The two drags gather the box and a keep
 * flag in locals and place the window only after the loop, so a drag that ends without keep leaves
 * the window where it was.
 */
#include "user/window_drag.h"

#include <algorithm>

#include "user/capture_loop.h"
#include "user/message.h"
#include "user/nonclient.h"
#include "user/state.h"

namespace user {

namespace {

// How far one arrow key moves a window or a side.
constexpr int key_step = 8;

// All four set means a move. None set means a hit that sizes nothing or, when sizing by keys, that
// no side is chosen yet.
struct Sides {
    bool left = false, top = false, right = false, bottom = false;
};

// The sides that a press on `hit` moves; all four for the caption.
Sides sides_of(int hit) {
    switch (hit) {
    case HTCAPTION: return {true, true, true, true};
    case HTLEFT: return {true, false, false, false};
    case HTRIGHT: return {false, false, true, false};
    case HTTOP: return {false, true, false, false};
    case HTBOTTOM: return {false, false, false, true};
    case HTTOPLEFT: return {true, true, false, false};
    case HTTOPRIGHT: return {false, true, true, false};
    case HTBOTTOMLEFT: return {true, false, false, true};
    case HTBOTTOMRIGHT: return {false, false, true, true};
    default: return {};
    }
}

// The window's box with its sides moved by (dx, dy), no smaller than the
// smallest window the system allows.
gdi::Box moved(gdi::Box b, Sides s, int dx, int dy) {
    int min_w = GetSystemMetrics(SM_CXMIN), min_h = GetSystemMetrics(SM_CYMIN);
    // Left and right are set together only for a move, which keeps its size and so skips the
    // minimum.
    bool whole = s.left && s.right;
    if (s.left) b.left += dx;
    if (s.right) b.right += dx;
    if (s.top) b.top += dy;
    if (s.bottom) b.bottom += dy;
    if (whole) return b;
    // The side being moved gives way and the opposite one stays. With left 100, right 300 and a
    // minimum of 120, dx 150 puts left at 250, then back to 180.
    if (b.right - b.left < min_w) {
        if (s.left)
            b.left = b.right - min_w;
        else
            b.right = b.left + min_w;
    }
    if (b.bottom - b.top < min_h) {
        if (s.top)
            b.top = b.bottom - min_h;
        else
            b.bottom = b.top + min_h;
    }
    return b;
}

// Gives the window the box the drag ended with.
void finish(HWND hwnd, const gdi::Box& from, const gdi::Box& to) {
    // The window can go while the loop runs, so it is looked up again here.
    if (to == from || !find(hwnd)) return;
    bool same_size = to.right - to.left == from.right - from.left &&
                     to.bottom - to.top == from.bottom - from.top;
    place_window(hwnd, to, SWP_NOZORDER | SWP_NOACTIVATE | (same_size ? SWP_NOSIZE : 0));
}

// The caption needs no sizing frame and works on an iconic window too; a side needs WS_THICKFRAME
// and a window that isn't iconic.
bool can_drag(const Window& w, int hit) {
    if (w.is_child() || !w.visible() || !w.enabled()) return false;
    if (hit == HTCAPTION) return true;
    Sides s = sides_of(hit);
    return (w.style & WS_THICKFRAME) && !w.iconic() && (s.left || s.top || s.right || s.bottom);
}

} // namespace

void drag_frame(HWND hwnd, int hit, POINT screen) {
    Window* w = find(hwnd);
    if (!w || !can_drag(*w, hit)) return;
    const gdi::Box from = w->rect;
    const Sides sides = sides_of(hit);
    gdi::Box to = from;
    bool keep = false;
    run_capture_loop(hwnd, [&](const MSG& msg) {
        switch (msg.message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
            // Measured from the press and applied to the starting box, so moves don't add up: a
            // press at x 200 with the pointer now at 230 gives dx 30, however many moves came
            // between.
            to = moved(from, sides, msg.pt.x - screen.x, msg.pt.y - screen.y);
            keep = msg.message == WM_LBUTTONUP;
            return !keep;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: return msg.wParam != VK_ESCAPE;
        default: return true;
        }
    });
    if (keep) finish(hwnd, from, to);
}

void move_size_by_keys(HWND hwnd, bool size) {
    Window* w = find(hwnd);
    // No side is known yet, so a corner stands for sizing in the check.
    if (!w || !can_drag(*w, size ? HTBOTTOMRIGHT : HTCAPTION)) return;
    const gdi::Box from = w->rect;
    Sides sides = size ? Sides{} : sides_of(HTCAPTION);
    gdi::Box to = from;
    bool keep = false;
    run_capture_loop(hwnd, [&](const MSG& msg) {
        if (msg.message == WM_LBUTTONDOWN) {
            keep = true;
            return false;
        }
        if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return true;
        int dx = 0, dy = 0;
        switch (msg.wParam) {
        case VK_RETURN: keep = true; return false;
        case VK_ESCAPE: return false;
        case VK_LEFT: dx = -key_step; break;
        case VK_RIGHT: dx = key_step; break;
        case VK_UP: dy = -key_step; break;
        case VK_DOWN: dy = key_step; break;
        default: return true;
        }
        // This arrow only chooses: the first Right sets the right side, the second moves it by 8.
        if (size && !sides.left && !sides.right && !sides.top && !sides.bottom) {
            // The first arrow names the side to move.
            sides = {dx<0, dy<0, dx> 0, dy> 0};
            return true;
        }
        // An arrow across the side that moves picks the second side of a corner.
        if (size && dx && !sides.left && !sides.right) (dx < 0 ? sides.left : sides.right) = true;
        // With right chosen, Down adds bottom and moves it at once. Left then pulls the right side
        // back, since one side per axis is the limit.
        if (size && dy && !sides.top && !sides.bottom) (dy < 0 ? sides.top : sides.bottom) = true;
        // Steps build on the last box, unlike a pointer drag.
        to = moved(to, sides, dx, dy);
        return true;
    });
    if (keep) finish(hwnd, from, to);
}

void press_caption_button(HWND hwnd, int hit) {
    Window* w = find(hwnd);
    if (!w || w->is_child()) return;
    auto show_pressed = [hwnd](int pressed) {
        // ncpaint is set only on a change, not for every pointer move over the button.
        if (Window* t = find(hwnd); t && t->pressed_button != pressed) {
            t->pressed_button = pressed;
            t->ncpaint = true;
        }
    };
    show_pressed(hit);
    bool chosen = false;
    POINT at{};
    run_capture_loop(hwnd, [&](const MSG& msg) {
        Window* t = find(hwnd);
        if (!t) return false;
        bool on = hit_test(*t, msg.pt.x, msg.pt.y) == hit;
        switch (msg.message) {
        case WM_MOUSEMOVE: show_pressed(on ? hit : 0); return true;
        case WM_LBUTTONUP:
            chosen = on;
            at = msg.pt;
            return false;
        default: return true;
        }
    });
    // Runs however the loop ended, and before the command is sent.
    show_pressed(0);
    if (chosen && find(hwnd))
        send(hwnd, WM_SYSCOMMAND, hit == HTMINBUTTON ? SC_MINIMIZE : SC_MAXIMIZE,
             MAKELPARAM(at.x, at.y));
}

} // namespace user
