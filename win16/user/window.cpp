// The window table and tree: CreateWindow, DestroyWindow, the relations
// between windows, their texts, styles and extra bytes.
#include "user/window.h"

#include <algorithm>
#include <cstring>

#include "kernel/task.h"
#include "user/focus.h"
#include "user/nonclient.h"
#include "user/paint.h"
#include "user/session.h"
#include "user/surface_look.h"
#include "user/system_menu.h"

namespace user {

Window* find(HWND hwnd) {
    State* s = current();
    if (!s || !hwnd) return nullptr;
    auto it = s->windows.by_handle.find(hwnd.value);
    return it == s->windows.by_handle.end() ? nullptr : it->second.get();
}

WindowPtr hold(HWND hwnd) {
    State* s = current();
    if (!s || !hwnd) return nullptr;
    auto it = s->windows.by_handle.find(hwnd.value);
    return it == s->windows.by_handle.end() ? nullptr : it->second;
}

Window* top_level_of(Window& w) {
    Window* t = &w;
    while (t->is_child()) {
        Window* p = find(t->parent);
        if (!p) break;
        t = p;
    }
    return t;
}

bool shown_on_screen(const Window& w) {
    const Window* t = &w;
    for (;;) {
        if (!t->visible() || t->iconic()) return false;
        if (!t->is_child()) return true;
        t = find(t->parent);
        if (!t) return false;
    }
}

gdi::Box client_box(const Window& w) {
    return client_box_for(w.style, w.ex_style, !w.is_child(), w.menu_height, w.width(), w.height());
}

Point window_origin_in_top(const Window& w) {
    Point p;
    const Window* t = &w;
    while (t->is_child()) {
        const Window* parent = find(t->parent);
        if (!parent) break;
        gdi::Box pc = client_box(*parent);
        p.x += t->rect.left + pc.left;
        p.y += t->rect.top + pc.top;
        t = parent;
    }
    return p;
}

Point client_origin_in_top(const Window& w) {
    Point p = window_origin_in_top(w);
    gdi::Box c = client_box(w);
    return {p.x + c.left, p.y + c.top};
}

gdi::Box window_box_on_screen(const Window& w) {
    const Window* t = &w;
    while (t->is_child()) {
        const Window* parent = find(t->parent);
        if (!parent) break;
        t = parent;
    }
    Point o = window_origin_in_top(w);
    int x = t->rect.left + o.x, y = t->rect.top + o.y;
    return {x, y, x + w.width(), y + w.height()};
}

Point client_origin_on_screen(const Window& w) {
    gdi::Box b = window_box_on_screen(w);
    gdi::Box c = client_box(w);
    return {b.left + c.left, b.top + c.top};
}

int surface_side(int side) {
    return std::clamp(side, 0, max_surface_side);
}

std::vector<HWND>& siblings_of(Window& w) {
    if (w.is_child())
        if (Window* p = find(w.parent)) return p->children;
    return current()->windows.top_levels;
}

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
    if (s.focus.focus == hwnd) s.focus.focus = HWND();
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

void update_content_area(Window& w) {
    if (!w.surface_id) return;
    int f = frame_width(w.style, w.ex_style, true);
    int top = f + caption_space(w.style);
    host::set_content_area(
        w.surface_id, {f, top, std::max(0, w.width() - 2 * f), std::max(0, w.height() - f - top)});
}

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

BOOL IsWindow(HWND hwnd) {
    return find(hwnd) != nullptr;
}

BOOL IsChild(HWND parent, HWND hwnd) {
    Window* w = find(hwnd);
    while (w && w->is_child()) {
        if (w->parent == parent) return TRUE;
        w = find(w->parent);
    }
    return FALSE;
}

HWND GetParent(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) return HWND();
    return w->is_child() ? w->parent : w->owner;
}

HWND GetDesktopWindow() {
    State* s = current();
    return s ? s->windows.desktop : HWND();
}

HWND GetTopWindow(HWND hwnd) {
    State* s = current();
    if (!s) return HWND();
    if (!hwnd || hwnd == s->windows.desktop)
        return s->windows.top_levels.empty() ? HWND() : s->windows.top_levels.front();
    Window* w = find(hwnd);
    return w && !w->children.empty() ? w->children.front() : HWND();
}

HWND GetWindow(HWND hwnd, UINT relation) {
    State* s = current();
    Window* w = find(hwnd);
    if (!s || !w) return HWND();
    if (relation == GW_CHILD) return GetTopWindow(hwnd);
    if (relation == GW_OWNER) return w->is_child() ? HWND() : w->owner;
    if (hwnd == s->windows.desktop) return HWND();
    const std::vector<HWND>& list = siblings_of(*w);
    auto it = std::find(list.begin(), list.end(), hwnd);
    if (it == list.end()) return HWND();
    switch (relation) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    case GW_HWNDNEXT: return it + 1 == list.end() ? HWND() : *(it + 1);
    case GW_HWNDPREV: return it == list.begin() ? HWND() : *(it - 1);
    default: return HWND();
    }
}

namespace {

bool extra_range(const Window& w, int index, size_t size) {
    return index >= 0 && size_t(index) + size <= w.extra.size();
}

} // namespace

LONG GetWindowLong(HWND hwnd, int index) {
    Window* w = find(hwnd);
    if (!w) return 0;
    switch (index) {
    case GWL_STYLE: return LONG(w->style);
    case GWL_EXSTYLE: return LONG(w->ex_style);
    case GWW_ID: return LONG(w->id);
    default: break;
    }
    if (!extra_range(*w, index, 4)) return 0;
    uint32_t v = 0;
    std::memcpy(&v, &w->extra[size_t(index)], 4);
    return LONG(v);
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
    Window* w = find(hwnd);
    if (!w) return 0;
    LONG old = GetWindowLong(hwnd, index);
    switch (index) {
    case GWL_STYLE: w->style = DWORD(value); return old;
    case GWL_EXSTYLE: w->ex_style = DWORD(value); return old;
    default: break;
    }
    if (!extra_range(*w, index, 4)) return 0;
    uint32_t v = uint32_t(value);
    std::memcpy(&w->extra[size_t(index)], &v, 4);
    return old;
}

WORD GetWindowWord(HWND hwnd, int index) {
    Window* w = find(hwnd);
    if (!w) return 0;
    switch (index) {
    case GWW_ID: return WORD(w->id);
    case GWW_HINSTANCE: return w->instance.value;
    case GWW_HWNDPARENT: return GetParent(hwnd).value;
    default: break;
    }
    if (!extra_range(*w, index, 2)) return 0;
    uint16_t v = 0;
    std::memcpy(&v, &w->extra[size_t(index)], 2);
    return v;
}

WORD SetWindowWord(HWND hwnd, int index, WORD value) {
    Window* w = find(hwnd);
    if (!w) return 0;
    WORD old = GetWindowWord(hwnd, index);
    if (index == GWW_ID) {
        w->id = value;
        return old;
    }
    if (!extra_range(*w, index, 2)) return 0;
    std::memcpy(&w->extra[size_t(index)], &value, 2);
    return old;
}

void SetWindowText(HWND hwnd, LPCSTR text) {
    send(hwnd, WM_SETTEXT, 0, LPARAM(text ? text : ""));
}

int GetWindowText(HWND hwnd, LPSTR buffer, int max) {
    if (!buffer || max <= 0) return 0;
    buffer[0] = '\0';
    return int(send(hwnd, WM_GETTEXT, WPARAM(max), LPARAM(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
    return int(send(hwnd, WM_GETTEXTLENGTH, 0, 0));
}
