// Keyboard focus, activation, enabling, and the mouse capture.
#include "user/focus.h"

#include "user/message.h"
#include "user/state.h"

namespace user {

namespace {

bool within(HWND hwnd, HWND root) {
    return hwnd && (hwnd == root || IsChild(root, hwnd));
}

LPARAM activate_lparam(HWND other, HWND self) {
    Window* w = find(self);
    // lParam carries the other window in the low word and, in the high word, whether the window
    // being told is minimized.
    return MAKELPARAM(other.value, w && w->iconic() ? 1 : 0);
}

void deactivate(HWND old, HWND next) {
    if (!find(old)) return;
    send(old, WM_NCACTIVATE, FALSE, 0);
    send(old, WM_ACTIVATE, WA_INACTIVE, activate_lparam(next, old));
}

// The window to activate when `w` stops being active: its owner when that
// is on screen, or else the topmost other visible top-level window.
HWND successor(const Window& w) {
    if (Window* o = find(w.owner); o && o->visible() && !o->destroying) return o->handle;
    for (HWND t : current()->windows.top_levels) {
        Window* c = find(t);
        if (c && t != w.handle && c->visible() && !c->destroying) return t;
    }
    return HWND();
}

// Whether the window takes typed text: asked of the window itself, as the
// dialog manager asks, so that an edit control says so whatever class it is
// of and whatever procedure subclasses it now.
bool takes_text(HWND hwnd) {
    Window* w = find(hwnd);
    return w && !w->destroying && (send(hwnd, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL);
}

} // namespace

void activate(HWND hwnd, UINT how) {
    State& s = *current();
    Window* w = find(hwnd);
    if (!w) return;
    w = top_level_of(*w);
    HWND top = w->handle;
    bring_to_top(top);
    HWND old = s.focus.active;
    // Tested after bring_to_top, so a window that is already active is still raised.
    if (old == top) return;
    deactivate(old, top);
    // The handlers of the deactivation messages may have destroyed the new window.
    if (!find(top)) return;
    // Set before the messages below, so a handler that calls SetFocus within this window, as a
    // dialog does on WM_ACTIVATE, finds it active and does not activate it again.
    s.focus.active = top;
    send(top, WM_NCACTIVATE, TRUE, 0);
    send(top, WM_ACTIVATE, how, activate_lparam(old, top));
    // The focus belongs to the active window, or to none.
    if (s.focus.focus && !within(s.focus.focus, s.focus.active)) SetFocus(HWND());
}

void release_window(Window& w) {
    State& s = *current();
    HWND hwnd = w.handle;
    // The capture is dropped, not passed on, also when a descendant holds it.
    if (within(s.focus.capture, hwnd)) s.focus.capture = HWND();
    if (within(s.focus.focus, hwnd)) {
        // A child passes the focus to its parent; a top-level window passes
        // it on with the activation below.
        HWND parent = w.is_child() ? w.parent : HWND();
        Window* p = find(parent);
        SetFocus(p && !p->destroying && p->visible() ? parent : HWND());
    }
    if (!w.is_child() && s.focus.active == hwnd) {
        HWND next = successor(w);
        if (next) {
            activate(next, WA_ACTIVE);
        } else {
            // Nothing is left to activate, so the window is told it lost activation to no window.
            // active is cleared first, so its handlers already see none.
            s.focus.active = HWND();
            deactivate(hwnd, HWND());
            if (s.focus.focus) SetFocus(HWND());
        }
    }
}

void tell_text_input() {
    State& s = *current();
    bool wanted = takes_text(s.focus.focus);
    // Moving between two edit fields changes nothing for the host, so it is not told.
    if (wanted == s.focus.text_wanted) return;
    s.focus.text_wanted = wanted;
    host::text_input(wanted);
}

} // namespace user

using namespace user;

HWND SetFocus(HWND hwnd) {
    State* s = current();
    if (!s) return HWND();
    HWND old = s->focus.focus;
    if (hwnd) {
        Window* w = find(hwnd);
        // A missing or dying window leaves the focus where it was.
        if (!w || w->destroying) return HWND();
        Window* top = top_level_of(*w);
        if (top->handle != s->focus.active) {
            activate(top->handle, WA_ACTIVE);
            // Activation runs window procedures, which may destroy hwnd or move the focus
            // themselves; hence this test and the fresh reading of old below.
            if (!find(hwnd)) return HWND();
        }
        old = s->focus.focus;
    }
    if (old == hwnd) return old;
    // Sent while the focus field still names the old window, so GetFocus in its handler returns
    // that window.
    if (old && find(old)) send(old, WM_KILLFOCUS, hwnd.value, 0);
    // Looked up again because the WM_KILLFOCUS handler may have destroyed hwnd; the focus then
    // goes to none.
    s->focus.focus = find(hwnd) ? hwnd : HWND();
    if (s->focus.focus) send(hwnd, WM_SETFOCUS, old.value, 0);
    tell_text_input();
    return old;
}

HWND GetFocus() {
    State* s = current();
    return s ? s->focus.focus : HWND();
}

HWND SetActiveWindow(HWND hwnd) {
    State* s = current();
    Window* w = find(hwnd);
    if (!s || !w) return HWND();
    HWND old = s->focus.active;
    activate(top_level_of(*w)->handle, WA_ACTIVE);
    return old;
}

HWND GetActiveWindow() {
    State* s = current();
    return s ? s->focus.active : HWND();
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    State* s = current();
    WindowPtr w = hold(hwnd);
    if (!s || !w) return FALSE;
    // The return value is the earlier state, not success: TRUE if the window was disabled before
    // the call.
    BOOL was_disabled = !w->enabled();
    if (enable && was_disabled) {
        w->style &= ~DWORD(WS_DISABLED);
        send(hwnd, WM_ENABLE, TRUE, 0);
    } else if (!enable && !was_disabled) {
        w->style |= WS_DISABLED;
        // A descendant's focus or capture is taken away too, before the window hears WM_ENABLE.
        if (within(s->focus.focus, hwnd)) SetFocus(HWND());
        if (within(s->focus.capture, hwnd)) s->focus.capture = HWND();
        send(hwnd, WM_ENABLE, FALSE, 0);
    }
    return was_disabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = find(hwnd);
    return w && w->enabled();
}

HWND SetCapture(HWND hwnd) {
    State* s = current();
    if (!s) return HWND();
    HWND old = s->focus.capture;
    // An unknown or null handle clears the capture.
    s->focus.capture = find(hwnd) ? hwnd : HWND();
    return old;
}

void ReleaseCapture() {
    if (State* s = current()) s->focus.capture = HWND();
}

HWND GetCapture() {
    State* s = current();
    return s ? s->focus.capture : HWND();
}
