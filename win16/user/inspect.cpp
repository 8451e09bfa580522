// What the driver and the tests see of windows, timers and menus.
#include "user/inspect.h"

#include "user/menu.h"
#include "user/menu_loop.h"
#include "user/menu_tracker.h"
#include "user/message.h"
#include "user/state.h"

namespace user {

// A slot counts only while its `used` flag is set, and both the window and the id must match,
// since two windows may use the same id.
std::optional<int> timer_period(HWND hwnd, UINT id) {
    State* s = current();
    if (!s) return std::nullopt;
    for (const Timer& t : s->timers.slots)
        if (t.used && t.hwnd == hwnd && t.id == id) return t.period;
    return std::nullopt;
}

void fail_next_timers(int count) {
    // A zero or negative count clears any failures still pending. Without a session the call does
    // nothing.
    if (State* s = current()) s->timers.fail_next = count > 0 ? count : 0;
}

namespace {

// The result is false in each case, so a caller can store the reason and return in one statement.
// The text is copied into `why`, so `reason` may point into a temporary string.
bool refuse(std::string& why, const char* reason) {
    why = reason;
    return false;
}

// Whether the item at `path` and every popup on the way to it can be chosen.
bool path_usable(HMENU menu, const std::vector<int>& path) {
    // Each position is looked up in the menu the step before led to. A command item has no popup,
    // so a path that went on past one would fail at the next lookup.
    for (int position : path) {
        Menu* m = find_menu(menu);
        if (!m || position >= int(m->items.size())) return false;
        const MenuItem& item = m->items[size_t(position)];
        if (!menu_item_usable(item)) return false;
        menu = item.popup;
    }
    // An empty path means the command was not found, and counts as not usable.
    return !path.empty();
}

} // namespace

bool choose_menu_command(HWND hwnd, UINT id, std::string& why) {
    Window* w = find(hwnd);
    if (!w || w->is_child()) return refuse(why, "no such window");
    if (std::string r = menu_refusal(*w, true); !r.empty()) return refuse(why, r.c_str());
    HMENU menu = w->menu;
    // Positions from the bar downwards: {1, 3} is the fourth item of the second popup on the bar.
    std::vector<int> path = path_to_command(menu, id);
    if (path.empty()) return refuse(why, "the menu has no item with that id");
    if (!path_usable(menu, path)) return refuse(why, "the item is grayed");
    // As the menu loop does: the menu, then each popup on the way, is told
    // that it opens, and may change its items before the choice is made.
    send(hwnd, WM_INITMENU, menu.value, 0);
    HMENU level = menu;
    // The last position is the command itself, so the loop stops before it: {1, 3} opens one
    // popup, and a command directly on the bar opens none.
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        HMENU popup = GetSubMenu(level, path[i]);
        if (!popup) break;
        send_menu_select(hwnd, level, path[i], 0);
        send(hwnd, WM_INITMENUPOPUP, popup.value, MAKELPARAM(path[i], 0));
        level = popup;
    }
    // The handlers just called may have destroyed the window, replaced its menu or grayed the
    // item, so all of it is looked up again by handle and id.
    bool still = find(hwnd) && path_usable(GetMenu(hwnd), path_to_command(GetMenu(hwnd), id));
    if (still) send_menu_select(hwnd, level, path.back(), 0);
    // This tells the window that the menu closed. It is sent on refusal too, so a window that saw
    // the menu open also sees it end.
    if (find(hwnd)) send(hwnd, WM_MENUSELECT, 0, MAKELPARAM(0xFFFF, 0));
    if (!still) return refuse(why, "the item is grayed");
    // The command waits in the queue, so true means it was posted, not that the window has handled
    // it.
    PostMessage(hwnd, WM_COMMAND, id, 0);
    return true;
}

// The list is a copy, so a caller can walk it while windows come and go.
std::vector<HWND> top_level_windows() {
    State* s = current();
    return s ? s->windows.top_levels : std::vector<HWND>{};
}

HWND active_window() {
    State* s = current();
    return s ? s->focus.active : HWND();
}

host::SurfaceId active_surface() {
    return surface_of(active_window());
}

std::string window_text(HWND hwnd) {
    // The extra byte is room for the terminating zero; the resize after it cuts the string to what
    // was really copied.
    std::string text(size_t(GetWindowTextLength(hwnd)) + 1, '\0');
    text.resize(size_t(GetWindowText(hwnd, text.data(), int(text.size()))));
    return text;
}

std::string class_name(HWND hwnd) {
    char name[64] = {};
    GetClassName(hwnd, name, sizeof name);
    return name;
}

// The caller shares ownership, so the pixels stay valid even if the window is destroyed meanwhile.
std::shared_ptr<const gdi::Surface> window_surface(HWND top) {
    Window* w = find(top);
    return w ? w->surface : nullptr;
}

host::SurfaceId surface_of(HWND top) {
    Window* w = find(top);
    return w ? w->surface_id : 0;
}

HWND window_of_surface(host::SurfaceId id) {
    State* s = current();
    // Id 0 stands for no surface, so it must not match a window that has none.
    if (!s || !id) return HWND();
    for (HWND t : s->windows.top_levels)
        if (Window* w = find(t); w && w->surface_id == id) return t;
    return HWND();
}

} // namespace user
