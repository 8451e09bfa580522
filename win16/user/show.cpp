// ShowWindow: showing, hiding, minimising and restoring windows.
#include "user/focus.h"
#include "user/message.h"
#include "user/paint.h"
#include "user/state.h"
#include "user/window.h"

namespace user {

namespace {

// WM_SHOWWINDOW goes out before the style bit changes, so a handler that asks still finds the
// window hidden.
void show(Window& w) {
    if (w.visible()) return;
    send(w.handle, WM_SHOWWINDOW, TRUE, 0);
    w.style |= WS_VISIBLE;
    if (w.surface_id) host::show_surface(w.surface_id, true);
    invalidate_all(w);
}

void hide(Window& w) {
    if (!w.visible()) return;
    send(w.handle, WM_SHOWWINDOW, FALSE, 0);
    w.style &= ~DWORD(WS_VISIBLE);
    // A child has its place in the parent's client coordinates, so its rect can be handed to the
    // parent as it is to repaint what the child covered.
    if (w.is_child()) {
        if (Window* p = find(w.parent)) invalidate(*p, w.rect, true);
    } else if (w.surface_id) {
        host::show_surface(w.surface_id, false);
    }
    release_window(w);
}

void send_size(Window& w, WPARAM kind) {
    gdi::Box c = client_box(w);
    send(w.handle, WM_SIZE, kind, MAKELPARAM(c.right - c.left, c.bottom - c.top));
}

// A minimised window keeps its place and size; its client area is not
// painted until it is restored.
void minimize(Window& w) {
    if (w.iconic()) return;
    w.style |= WS_MINIMIZE;
    if (w.surface_id) host::minimize_surface(w.surface_id, true);
    State& s = *current();
    // IsChild is false for the window itself, so the focus needs both tests: on this window, or on
    // a descendant.
    if (s.focus.focus && (s.focus.focus == w.handle || IsChild(w.handle, s.focus.focus)))
        SetFocus(HWND());
    send_size(w, SIZE_MINIMIZED);
}

void restore(Window& w) {
    // ShowWindow calls this for windows that were never minimised too; they must get no WM_SIZE
    // from here.
    if (!w.iconic()) return;
    w.style &= ~DWORD(WS_MINIMIZE);
    if (w.surface_id) host::minimize_surface(w.surface_id, false);
    invalidate_all(w);
    send_size(w, SIZE_RESTORED);
}

} // namespace

} // namespace user

using namespace user;

// Holds the window by shared pointer, since the messages sent on the way may destroy it and the
// record must outlive them. The result is the visibility before the call, not whether the call
// succeeded.
BOOL ShowWindow(HWND hwnd, int cmdShow) {
    WindowPtr w = hold(hwnd);
    State* s = current();
    if (!w || !s || hwnd == s->windows.desktop) return FALSE;
    BOOL was_visible = w->visible();
    bool top = !w->is_child();
    switch (cmdShow) {
    case SW_HIDE: hide(*w); break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        show(*w);
        minimize(*w);
        if (top && cmdShow == SW_MINIMIZE && s->focus.active == hwnd) release_window(*w);
        if (top && cmdShow == SW_SHOWMINIMIZED) activate(hwnd, WA_ACTIVE);
        break;
    case SW_SHOWNA: show(*w); break;
    case SW_SHOW:
        show(*w);
        if (top) activate(hwnd, WA_ACTIVE);
        break;
    default: // SW_SHOWNORMAL, SW_RESTORE, SW_SHOWNOACTIVATE, SW_SHOWMAXIMIZED
        show(*w);
        restore(*w);
        // The held record proves nothing about the handle: a procedure may have destroyed the
        // window during show or restore, so it is looked up again before activation.
        if (top && cmdShow != SW_SHOWNOACTIVATE && find(hwnd)) activate(hwnd, WA_ACTIVE);
        break;
    }
    return was_visible;
}

BOOL IsWindowVisible(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) return FALSE;
    // Climbs from child to parent and ends at a top-level window, without looking at its owner.
    // Minimised ancestors do not count against the window here, unlike in shown_on_screen.
    for (Window* t = w; t; t = t->is_child() ? find(t->parent) : nullptr)
        if (!t->visible()) return FALSE;
    return TRUE;
}

BOOL IsIconic(HWND hwnd) {
    Window* w = find(hwnd);
    return w && w->iconic();
}
