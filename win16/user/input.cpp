// Host events become input messages: the mouse goes to the window under the
// pointer (or the capture), keys and characters to the focus, and the window
// manager's actions to the top-level window they concern.
#include "user/input.h"

#include <algorithm>
#include <cstdlib>

#include "user/focus.h"
#include "user/message.h"
#include "user/nonclient.h"
#include "user/state.h"
#include "user/surface_look.h"

namespace user {

namespace {

using Kind = host::Event::Kind;

Window* top_of_surface(host::SurfaceId id) {
    State& s = *current();
    for (HWND t : s.windows.top_levels)
        if (Window* w = find(t); w && w->surface_id == id) return w;
    return nullptr;
}

// The enabled window that a disabled top-level window waits for: the last
// of the windows it owns, through their own owned windows.
HWND enabled_popup_of(HWND top) {
    for (HWND t : current()->windows.top_levels) {
        Window* w = find(t);
        if (!w || w->owner != top || !w->visible()) continue;
        if (w->enabled()) return t;
        if (HWND deeper = enabled_popup_of(t)) return deeper;
    }
    return HWND();
}

WPARAM mouse_keys(const host::Event& e, unsigned buttons) {
    WPARAM k = WPARAM(buttons);
    if (e.modifiers & host::Shift) k |= MK_SHIFT;
    if (e.modifiers & host::Control) k |= MK_CONTROL;
    return k;
}

void set_modifier_keys(unsigned modifiers) {
    auto& keys = current()->input.keys;
    auto set = [&](int vk, bool down) {
        keys[size_t(vk)] = uint8_t((keys[size_t(vk)] & 0x01) | (down ? 0x80 : 0));
    };
    set(VK_SHIFT, modifiers & host::Shift);
    set(VK_CONTROL, modifiers & host::Control);
    set(VK_MENU, modifiers & host::Alt);
}

// Whether the press makes a double click with the one before it. In the
// client area only classes with CS_DBLCLKS get double clicks; on the frame,
// caption and menu bar every window does.
bool is_double_click(Window& target, int sx, int sy, bool client) {
    Input& in = current()->input;
    int64_t now = host::now_ms();
    bool dbl = (!client || (target.cls->style & CS_DBLCLKS)) && !in.last_was_double &&
               in.last_press_window == target.handle && in.last_press_time >= 0 &&
               now - in.last_press_time <= double_click_ms &&
               std::abs(sx - in.last_press_x) <= double_click_distance &&
               std::abs(sy - in.last_press_y) <= double_click_distance;
    in.last_press_window = target.handle;
    in.last_press_time = now;
    in.last_press_x = sx;
    in.last_press_y = sy;
    in.last_was_double = dbl;
    return dbl;
}

// Activates the top-level window of a press, as WM_MOUSEACTIVATE answers;
// false when the press is to be dropped.
bool activate_for_press(Window& target, int hit) {
    State& s = *current();
    Window* top = top_level_of(target);
    if (top->handle == s.focus.active) return true;
    HWND hwnd = target.handle;
    LRESULT r = send(hwnd, WM_MOUSEACTIVATE, top->handle.value, MAKELPARAM(hit, WM_LBUTTONDOWN));
    if (r != MA_NOACTIVATE && find(top->handle)) activate(top->handle, WA_CLICKACTIVE);
    return r != MA_ACTIVATEANDEAT && find(hwnd);
}

void mouse_event(const host::Event& e) {
    State& s = *current();
    Window* top = top_of_surface(e.surface);
    if (!top || !top->visible()) return;
    int sx = top->rect.left + e.x, sy = top->rect.top + e.y;
    s.input.cursor = {int16_t(sx), int16_t(sy)};
    if (e.kind == Kind::MouseDown) {
        s.input.buttons |= MK_LBUTTON;
        s.input.menu_key = 0;
    }
    if (e.kind == Kind::MouseUp) s.input.buttons &= ~unsigned(MK_LBUTTON);
    if (e.kind == Kind::MouseMove)
        s.input.buttons = ((e.buttons & host::LeftButton) ? MK_LBUTTON : 0) |
                          ((e.buttons & host::RightButton) ? MK_RBUTTON : 0);
    s.input.keys[0x01] = (s.input.buttons & MK_LBUTTON) ? 0x80 : 0;

    Window* target = find(s.focus.capture);
    int hit = HTCLIENT;
    if (!target) {
        if (top->iconic()) return;
        if (!top->enabled()) {
            // Behind a modal window: the press brings that window forward instead.
            if (e.kind == Kind::MouseDown)
                if (HWND popup = enabled_popup_of(top->handle)) activate(popup, WA_CLICKACTIVE);
            return;
        }
        target = window_at(*top, sx, sy);
        // The window says what lies under the pointer; one that is
        // transparent there leaves the press to its parent.
        for (;;) {
            HWND h = target->handle;
            hit = int16_t(send(h, WM_NCHITTEST, 0, MAKELPARAM(sx, sy)));
            target = find(h);
            if (!target) return;
            if (hit != HTTRANSPARENT || !target->is_child()) break;
            target = find(target->parent);
            if (!target) return;
        }
        if (hit == HTNOWHERE || hit == HTERROR || hit == HTTRANSPARENT) return;
    }
    HWND hwnd = target->handle;
    if (e.kind == Kind::MouseDown && !activate_for_press(*target, hit)) return;
    target = find(hwnd);
    if (!target) return;

    bool client = hit == HTCLIENT;
    Point o = client_origin_on_screen(*target);
    LPARAM at = client ? MAKELPARAM(int16_t(sx - o.x), int16_t(sy - o.y)) : MAKELPARAM(sx, sy);
    WPARAM wparam = client ? mouse_keys(e, s.input.buttons) : WPARAM(hit);
    UINT message = 0;
    switch (e.kind) {
    case Kind::MouseDown: {
        bool dbl = is_double_click(*target, sx, sy, client);
        message = client ? (dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN)
                         : (dbl ? WM_NCLBUTTONDBLCLK : WM_NCLBUTTONDOWN);
        break;
    }
    case Kind::MouseUp: message = client ? WM_LBUTTONUP : WM_NCLBUTTONUP; break;
    default: message = client ? WM_MOUSEMOVE : WM_NCMOUSEMOVE; break;
    }
    queue_input(hwnd, message, wparam, at);
}

// Keys go to the focus; without one, to the active window as system keys.
void key_event(const host::Event& e) {
    State& s = *current();
    unsigned vk = e.key & 0xFF;
    // The key's state before this event, read before the modifiers that
    // come with it are set (a modifier's own press carries itself).
    bool was_down = (s.input.keys[vk] & 0x80) != 0;
    set_modifier_keys(e.modifiers);
    bool down = e.kind == Kind::KeyDown;
    if (down)
        s.input.keys[vk] = uint8_t(0x80 | ((s.input.keys[vk] & 0x01) ^ (was_down ? 0 : 1)));
    else
        s.input.keys[vk] &= 0x01;
    if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU) set_modifier_keys(e.modifiers);
    if (down && !(was_down && vk == s.input.menu_key))
        s.input.menu_key = (vk == VK_MENU || vk == VK_F10) && !was_down ? vk : 0;

    bool alt = (e.modifiers & host::Alt) != 0;
    bool sys = alt || vk == VK_F10 || vk == VK_MENU;
    HWND target = s.focus.focus;
    if (!find(target)) {
        target = s.focus.active;
        sys = true;
    }
    if (!find(target)) return;
    DWORD bits = 1; // repeat count
    if (alt) bits |= 1UL << 29;
    if (was_down) bits |= 1UL << 30;
    if (!down) bits |= 3UL << 30;
    UINT message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    queue_input(target, message, WPARAM(vk), LPARAM(LONG(bits)));
}

void char_event(const host::Event& e) {
    State& s = *current();
    bool alt = (e.modifiers & host::Alt) != 0;
    HWND target = s.focus.focus;
    bool sys = alt;
    if (!find(target)) {
        target = s.focus.active;
        sys = true;
    }
    if (!find(target)) return;
    DWORD bits = 1 | (alt ? 1UL << 29 : 0);
    queue_input(target, sys ? WM_SYSCHAR : WM_CHAR, WPARAM(e.ch), LPARAM(LONG(bits)));
}

// The wheel over a window that takes it; anywhere else, and while the mouse
// is captured or the window waits for a modal one, it does nothing.
void wheel_event(const host::Event& e) {
    State& s = *current();
    Window* top = top_of_surface(e.surface);
    if (!top || !top->takes_wheel || !top->visible() || !top->enabled() || top->iconic()) return;
    if (find(s.focus.capture) || e.wheel == 0) return;
    int notches = std::clamp(e.wheel, -0x7FFF, 0x7FFF);
    int sx = top->rect.left + e.x, sy = top->rect.top + e.y;
    queue_input(top->handle, wheel_message, WPARAM(uint16_t(int16_t(notches))),
                MAKELPARAM(int16_t(sx), int16_t(sy)));
}

// The window a task's owned windows belong to: the last of their owners.
Window& application_window(Window& w) {
    Window* t = &w;
    while (Window* o = find(t->owner))
        t = o;
    return *t;
}

// The window manager made a surface the active window (the user switched to
// it): it becomes the active window, as a click on it would make it, except
// that a window behind a modal dialog passes that to the dialog and a menu
// never takes it. What the window that loses it did with the mouse (a menu
// open, a frame dragged) ends, as it would at a click elsewhere.
void activate_from_desktop(Window& w) {
    State& s = *current();
    if (!w.visible() || frame_of(w).popup_menu) return;
    HWND target = w.enabled() ? w.handle : enabled_popup_of(w.handle);
    if (!target || target == s.focus.active) return;
    if (Window* c = find(s.focus.capture); c && top_level_of(*c)->handle != target)
        ReleaseCapture();
    activate(target, WA_ACTIVE);
}

// A minimise or restore that the window manager made. A window of its own
// that takes input is minimised or restored alone; where the window manager
// acts on a dialog box or on a window behind one, the whole application goes
// or comes back with its window, as the task switcher did it.
// A restored application gives the activation back to its dialog.
void minimize_from_desktop(Window& w, bool minimize) {
    WPARAM command = minimize ? SC_MINIMIZE : SC_RESTORE;
    if (w.enabled() && !find(w.owner)) {
        queue_input(w.handle, WM_SYSCOMMAND, command, 0);
        return;
    }
    HWND app = application_window(w).handle;
    if (application_window(w).iconic() == minimize) return;
    send(app, WM_SYSCOMMAND, command, 0);
    if (Window* a = find(app); a && !minimize) activate_from_desktop(*a);
}

// The window manager moved or sized a window, or asks to close, minimise or
// restore it. A disabled window does not take these from the user.
void window_event(const host::Event& e) {
    Window* w = top_of_surface(e.surface);
    if (!w) return;
    HWND hwnd = w->handle;
    switch (e.kind) {
    case Kind::Moved:
        place_window(hwnd, {e.x, e.y, e.x + w->width(), e.y + w->height()},
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    case Kind::Resized:
        if (!w->enabled() || w->iconic()) {
            host::move_surface(w->surface_id, {w->rect.left, w->rect.top, w->width(), w->height()});
            break;
        }
        place_window(hwnd, {e.x, e.y, e.x + e.width, e.y + e.height},
                     SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    case Kind::Close:
        if (w->enabled()) queue_input(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case Kind::Minimize: minimize_from_desktop(*w, true); break;
    case Kind::Restore: minimize_from_desktop(*w, false); break;
    case Kind::Activate: activate_from_desktop(*w); break;
    default: break;
    }
}

// The session ends: each top-level window hears it first. A window that
// waits for messages while it is told finds the session ended.
void end_session() {
    State& s = *current();
    if (s.queue.ending) {
        s.queue.ended = true;
        return;
    }
    s.queue.ending = true;
    const std::vector<HWND> tops = s.windows.top_levels; // a window told may close others
    for (HWND top : tops)
        if (find(top)) send(top, WM_ENDSESSION, TRUE, 0);
    s.queue.ended = true;
}

} // namespace

void take_host_event(const host::Event& e) {
    switch (e.kind) {
    case Kind::MouseDown:
    case Kind::MouseUp:
    case Kind::MouseMove: mouse_event(e); break;
    case Kind::KeyDown:
    case Kind::KeyUp: key_event(e); break;
    case Kind::Char: char_event(e); break;
    case Kind::Wheel: wheel_event(e); break;
    case Kind::Quit: end_session(); break;
    default: window_event(e); break;
    }
}

void take_wheel(HWND top) {
    if (Window* w = find(top); w && !w->is_child()) w->takes_wheel = true;
}

} // namespace user

using namespace user;

int16_t GetKeyState(int virtKey) {
    State* s = current();
    if (!s || virtKey < 0 || virtKey > 255) return 0;
    uint8_t k = s->input.keys[size_t(virtKey)];
    return int16_t(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}
