// The window tree and its queries: the relations between windows, where
// they lie, their z-order, their texts, styles and extra bytes. Below it
// there is only the state and sending a message; the life of a window
// (window_life.cpp) and everything else stands on it.
#include "user/window.h"

#include <algorithm>
#include <cstring>

#include "user/message.h"
#include "user/metrics.h"
#include "user/state.h"

namespace user {

// Never null: a child whose parent cannot be found is itself the answer, as the last window
// reached.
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
        // A child cut off from its parent counts as not shown.
        if (!t) return false;
    }
}

gdi::Box client_box(const Window& w) {
    return client_box_for(w.style, w.ex_style, !w.is_child(), w.menu_height, w.width(), w.height());
}

// Adds up, for each level, the child's place and the offset of the parent's client area. A child
// at (10, 20) in a top-level window whose client area starts at (4, 23) gives (14, 43). A
// top-level window gives (0, 0), as its own place on the screen is left out.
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

// Climbs by the same steps as window_origin_in_top, so both end at the same window, whose screen
// place is then added. With that window at (100, 50), an origin of (14, 43) becomes (114, 93).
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

// Negative sides become 0, and 5000 becomes 4096.
int surface_side(int side) {
    return std::clamp(side, 0, max_surface_side);
}

// Gives the live list, not a copy, so changes to it change the z-order. A child whose parent is
// not found gets the top-level list, which need not contain it; GetWindow checks for that.
std::vector<HWND>& siblings_of(Window& w) {
    if (w.is_child())
        if (Window* p = find(w.parent)) return p->children;
    return current()->windows.top_levels;
}

namespace {

// The owned windows of `top`, in their present order.
std::vector<HWND> owned_by(HWND top) {
    // A list of its own, because raise reorders top_levels while walking through the result.
    std::vector<HWND> out;
    for (HWND t : current()->windows.top_levels)
        if (Window* w = find(t); w && w->owner == top) out.push_back(t);
    return out;
}

// Moves the window to the front, then its owned windows after it, each taking its own owned
// windows along. A handle that is not in the top-level list changes nothing.
void raise(HWND top) {
    auto& list = current()->windows.top_levels;
    auto it = std::find(list.begin(), list.end(), top);
    if (it == list.end()) return;
    list.erase(it);
    list.insert(list.begin(), top);
    // Owned windows stay above their owner.
    std::vector<HWND> owned = owned_by(top);
    // Backwards, because each raise puts its window in front of the last. With A owning C and B,
    // the order X, C, B, A becomes A, X, C, B, then B, A, X, C, and finally C, B, A, X: C is still
    // above B.
    for (auto o = owned.rbegin(); o != owned.rend(); ++o)
        raise(*o);
}

} // namespace

// The host is told once, after the whole recursion, and so never sees an order halfway.
void bring_to_top(HWND top) {
    raise(top);
    tell_stacking();
}

void tell_stacking() {
    Windows& windows = current()->windows;
    std::vector<host::SurfaceId> order;
    // Windows without a host surface have no place in the host's order and are passed over.
    for (HWND t : windows.top_levels)
        if (Window* w = find(t); w && w->surface_id) order.push_back(w->surface_id);
    if (order == windows.stacking_told) return;
    windows.stacking_told = order;
    host::set_stacking(order);
}

// The deepest visible, enabled window under a point of the screen, starting
// from `w`, which contains it.
Window* window_at(Window& w, int sx, int sy) {
    // The client box is in window coordinates, so it is shifted by the window's screen place,
    // which is the client origin less the box's own corner: (104, 73) less (4, 23) is (100, 50). A
    // point outside it, on the frame or caption, belongs to the window itself.
    Point o = client_origin_on_screen(w);
    gdi::Box c = client_box(w);
    if (!c.offset(o.x - c.left, o.y - c.top).contains(sx, sy)) return &w;
    // Children are stored topmost first, so the first hit wins where they overlap. Hidden or
    // disabled ones are skipped, and the point goes to a sibling beneath or to this window.
    for (HWND h : w.children) {
        Window* child = find(h);
        if (!child || !child->visible() || !child->enabled()) continue;
        if (window_box_on_screen(*child).contains(sx, sy)) return window_at(*child, sx, sy);
    }
    return &w;
}

// Only frame and caption are taken off, so a menu bar counts as content. With a frame of 4, a
// width of 100 leaves 92; a window smaller than its frame gives 0, not a negative size.
void update_content_area(Window& w) {
    if (!w.surface_id) return;
    int f = frame_width(w.style, w.ex_style, true);
    int top = f + caption_space(w.style);
    host::set_content_area(
        w.surface_id, {f, top, std::max(0, w.width() - 2 * f), std::max(0, w.height() - f - top)});
}

} // namespace user

using namespace user;

BOOL IsWindow(HWND hwnd) {
    return find(hwnd) != nullptr;
}

// A window is not its own child, and owned windows do not count, since the climb stops at the
// first window without WS_CHILD.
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
    // Answered before the desktop is turned away below, so that GW_CHILD of the desktop reaches
    // the topmost top-level window.
    if (relation == GW_CHILD) return GetTopWindow(hwnd);
    if (relation == GW_OWNER) return w->is_child() ? HWND() : w->owner;
    if (hwnd == s->windows.desktop) return HWND();
    const std::vector<HWND>& list = siblings_of(*w);
    auto it = std::find(list.begin(), list.end(), hwnd);
    if (it == list.end()) return HWND();
    switch (relation) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    // The list does not wrap round: past either end there is no window.
    case GW_HWNDNEXT: return it + 1 == list.end() ? HWND() : *(it + 1);
    case GW_HWNDPREV: return it == list.begin() ? HWND() : *(it - 1);
    default: return HWND();
    }
}

namespace {

// The sign is tested first, because a negative index would turn into a huge size_t. With 6 extra
// bytes, a 4-byte value fits at index 2 but not at 3.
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
    // Copied bytewise, as the index may be any offset, aligned or not.
    std::memcpy(&v, &w->extra[size_t(index)], 4);
    return LONG(v);
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
    Window* w = find(hwnd);
    if (!w) return 0;
    // Read before the switch, since the cases below overwrite the value that has to be returned.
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

// A null text is sent as an empty string, so the window procedure gets a valid pointer from here.
void SetWindowText(HWND hwnd, LPCSTR text) {
    send(hwnd, WM_SETTEXT, 0, LPARAM(text ? text : ""));
}

int GetWindowText(HWND hwnd, LPSTR buffer, int max) {
    if (!buffer || max <= 0) return 0;
    // Terminated beforehand, so the caller has a valid empty string even if the window procedure
    // writes nothing.
    buffer[0] = '\0';
    return int(send(hwnd, WM_GETTEXT, WPARAM(max), LPARAM(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
    return int(send(hwnd, WM_GETTEXTLENGTH, 0, 0));
}
