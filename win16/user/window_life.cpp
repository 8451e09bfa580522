// The life of a window: CreateWindow, with its messages, and DestroyWindow,
// which takes the window's focus, timers, messages, menu and surface with it.
// It stands above the window tree and the parts a window is made of (focus,
// painting, showing, menus).
#include <algorithm>

#include "user/focus.h"
#include "user/menu.h"
#include "user/message.h"
#include "user/metrics.h"
#include "user/paint.h"
#include "user/state.h"
#include "user/surface_look.h"
#include "user/system_menu.h"
#include "user/timer.h"
#include "user/window.h"

namespace user {

namespace {

HWND new_handle(Windows& windows) {
    // Handles go up and skip those in use, so that a stale one is seldom reused.
    for (;;) {
        uint16_t v = windows.next_handle++;
        if (windows.next_handle == 0) windows.next_handle = 0x20;
        if (v != 0 && !windows.by_handle.count(v)) return HWND(v);
    }
}

// Where a top-level window goes when it asks for the default place and size:
// cascading down from the desktop's corner, three quarters of the desktop big.
void place_by_default(int& x, int& y, int& width, int& height, bool x_default, bool size_default) {
    State& s = *current();
    host::Size desk = host::desktop_size();
    if (x_default) {
        int step = s.windows.default_placements++ % 8;
        x = 16 + 24 * step;
        y = 16 + 24 * step;
    }
    if (size_default) {
        width = desk.width * 3 / 4;
        height = desk.height * 3 / 4;
    }
}

void link(Window& w) {
    State& s = *current();
    if (w.is_child())
        find(w.parent)->children.push_back(w.handle); // children start at the bottom
    else
        s.windows.top_levels.insert(s.windows.top_levels.begin(), w.handle);
}

void unlink(Window& w) {
    auto& list = siblings_of(w);
    list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
}

void create_host_surface(Window& w) {
    w.surface =
        std::make_shared<gdi::Surface>(surface_side(w.width()), surface_side(w.height()), 0xFFFFFF);
    w.surface_id = w.handle.value;
    Window* owner = find(w.owner);
    host::create_surface(w.surface_id, {w.rect.left, w.rect.top, w.width(), w.height()},
                         w.text.c_str(), owner ? owner->surface_id : 0, frame_of(w));
    send_surface_icon(w);
    send_icon_title(w);
    update_content_area(w);
    if (w.iconic()) host::minimize_surface(w.surface_id, true);
    tell_stacking();
}

// The WM_DESTROY of a window and then of its children, each while it is whole.
void send_destroy(HWND hwnd) {
    WindowPtr w = hold(hwnd);
    if (!w) return;
    w->destroying = true;
    send(hwnd, WM_DESTROY, 0, 0);
    std::vector<HWND> children = w->children;
    for (HWND c : children)
        send_destroy(c);
}

// Frees a window after its children: WM_NCDESTROY, then its timers, queued
// messages, menu and surface go, and its handle stops naming it.
void free_window(HWND hwnd) {
    WindowPtr w = hold(hwnd);
    if (!w) return;
    std::vector<HWND> children = w->children;
    for (HWND c : children)
        free_window(c);
    send(hwnd, WM_NCDESTROY, 0, 0);
    State& s = *current();
    kill_timers_of(hwnd);
    drop_messages_of(hwnd);
    if (s.focus.capture == hwnd) s.focus.capture = HWND();
    if (s.focus.focus == hwnd) {
        s.focus.focus = HWND();
        tell_text_input();
    }
    if (s.focus.active == hwnd) s.focus.active = HWND();
    if (!w->is_child()) {
        if (w->menu) destroy_menu(w->menu);
        w->menu = HMENU();
        drop_system_menu(*w);
        if (w->surface_id) host::destroy_surface(w->surface_id);
    }
    unlink(*w);
    s.windows.by_handle.erase(hwnd.value);
    if (!w->is_child()) tell_stacking();
}

} // namespace

} // namespace user

using namespace user;

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menuOrId, HINSTANCE hInstance,
                    LPVOID param) {
    State* s = current();
    auto cls = find_class(className);
    if (!s || !cls) return HWND();
    bool child = (style & WS_CHILD) != 0;
    Window* p = find(parent);
    if (parent == s->windows.desktop) p = nullptr;
    if (child && !p) return HWND(); // a child window needs a parent
    if (parent && !find(parent)) return HWND();

    auto w = std::make_shared<Window>();
    w->handle = new_handle(s->windows);
    w->cls = cls;
    w->proc = cls->proc;
    w->style = style & ~DWORD(WS_VISIBLE); // shown once it is made
    w->ex_style = exStyle;
    w->instance = hInstance;
    w->extra.assign(size_t(cls->wnd_extra), 0);
    if (child) {
        w->parent = parent;
        w->id = menuOrId.value;
    } else {
        if (p) w->owner = top_level_of(*p)->handle;
        bool popup = (style & WS_POPUP) != 0;
        bool x_default = x == CW_USEDEFAULT, size_default = width == CW_USEDEFAULT;
        if (popup) {
            if (x_default) x = y = 0;
            if (size_default) width = height = 0;
        } else {
            place_by_default(x, y, width, height, x_default, size_default);
        }
    }
    if (child && x == CW_USEDEFAULT) x = y = 0;
    if (child && width == CW_USEDEFAULT) width = height = 0;
    w->rect = {x, y, x + std::max(width, 0), y + std::max(height, 0)};

    HWND hwnd = w->handle;
    s->windows.by_handle[hwnd.value] = w;
    link(*w);
    if (!child) {
        w->menu = menuOrId;
        if (!w->menu && cls->has_menu()) w->menu = LoadMenu(hInstance, cls->menu_resource());
        update_menu_height(*w);
        create_host_surface(*w);
    }

    CREATESTRUCT cs{};
    cs.lpCreateParams = param;
    cs.hInstance = hInstance;
    cs.hMenu = child ? menuOrId : w->menu;
    cs.hwndParent = parent;
    cs.cy = int16_t(w->height());
    cs.cx = int16_t(w->width());
    cs.y = int16_t(w->rect.top);
    cs.x = int16_t(w->rect.left);
    cs.style = LONG(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    if (!send(hwnd, WM_NCCREATE, 0, LPARAM(&cs))) {
        DestroyWindow(hwnd);
        return HWND();
    }
    if (send(hwnd, WM_CREATE, 0, LPARAM(&cs)) == -1) {
        DestroyWindow(hwnd);
        return HWND();
    }
    if (!find(hwnd)) return HWND(); // destroyed while it was being made
    w->created = true;
    gdi::Box c = client_box(*w);
    send(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right - c.left, c.bottom - c.top));
    if (Window* still = find(hwnd)) {
        Point o = still->is_child() ? Point{still->rect.left + c.left, still->rect.top + c.top}
                                    : client_origin_on_screen(*still);
        send(hwnd, WM_MOVE, 0, MAKELPARAM(o.x, o.y));
    }
    if ((style & WS_VISIBLE) && find(hwnd)) ShowWindow(hwnd, SW_SHOW);
    return find(hwnd) ? hwnd : HWND();
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menuOrId, HINSTANCE hInstance, LPVOID param) {
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menuOrId,
                          hInstance, param);
}

BOOL DestroyWindow(HWND hwnd) {
    State* s = current();
    WindowPtr w = hold(hwnd);
    if (!s || !w || hwnd == s->windows.desktop || w->destroying) return FALSE;
    w->destroying = true;
    // Owned windows go first.
    std::vector<HWND> owned;
    for (HWND t : s->windows.top_levels)
        if (Window* o = find(t); o && o->owner == hwnd) owned.push_back(t);
    for (HWND o : owned)
        DestroyWindow(o);
    // It leaves the screen, and focus and activation pass on.
    if (w->visible()) {
        if (w->is_child()) {
            if (Window* p = find(w->parent)) {
                gdi::Box area = w->rect;
                invalidate(*p, area, true);
            }
        } else if (w->surface_id) {
            host::show_surface(w->surface_id, false);
        }
        w->style &= ~DWORD(WS_VISIBLE);
    }
    release_window(*w);
    send_destroy(hwnd);
    free_window(hwnd);
    return TRUE;
}
