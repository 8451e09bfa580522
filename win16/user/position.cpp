// Where windows are: moving and sizing them, their rectangles, and the
// conversions between client and screen coordinates.
#include <algorithm>

#include "user/focus.h"
#include "user/message.h"
#include "user/nonclient.h"
#include "user/paint.h"
#include "user/state.h"
#include "user/window.h"

namespace user {

namespace {

// Moves, sizes and restacks windows, and converts between client and screen coordinates. Moves and
// resizes go through place_window, which stores the new rectangle, adapts menu height and surface,
// marks what must be repainted, and only then sends WM_SIZE and WM_MOVE, so handlers meet the new
// geometry. SetWindowPos works in a fixed order: stacking, placing, hiding or showing, activating.
// Positions are kept as int and cut to 16 bits when they leave through RECT or POINT.
RECT to_rect(const gdi::Box& b) {
    return {int16_t(b.left), int16_t(b.top), int16_t(b.right), int16_t(b.bottom)};
}

void resize_surface(Window& w) {
    if (!w.surface) return;
    int width = surface_side(w.width()), height = surface_side(w.height());
    // Resized only when a side differs, so a plain move keeps the pixels already drawn.
    if (w.surface->width != width || w.surface->height != height)
        w.surface->resize(width, height, 0xFFFFFF);
    if (w.surface_id) {
        host::move_surface(w.surface_id, {w.rect.left, w.rect.top, w.width(), w.height()});
        update_content_area(w);
    }
}

} // namespace

void place_window(HWND hwnd, gdi::Box rect, UINT flags) {
    WindowPtr w = hold(hwnd);
    if (!w) return;
    gdi::Box old = w->rect;
    // Keeps the requested size but shifts it to the old corner: a request of {0,0,40,30} for a
    // window at (10,10) becomes {10,10,50,40}.
    if (flags & SWP_NOMOVE) rect = rect.offset(old.left - rect.left, old.top - rect.top);
    if (flags & SWP_NOSIZE) {
        rect.right = rect.left + w->width();
        rect.bottom = rect.top + w->height();
    }
    // A negative width or height becomes zero, so the stored edges are never reversed.
    rect.right = std::max(rect.right, rect.left);
    rect.bottom = std::max(rect.bottom, rect.top);
    // Compared while `w` still has its old rectangle; after the assignment below the sizes would
    // always match.
    bool sized = rect.right - rect.left != w->width() || rect.bottom - rect.top != w->height();
    bool repaint = !(flags & SWP_NOREDRAW);

    w->rect = rect;
    if (!w->is_child()) {
        update_menu_height(*w);
        resize_surface(*w);
    }
    if (repaint && w->is_child() && w->visible()) {
        // The parent shows again where the window was.
        if (Window* p = find(w->parent)) {
            // Moving {0,0,50,50} right by 20 leaves the strip {0,0,20,50} for the parent to
            // repaint.
            gdi::Region exposed(old);
            exposed.subtract(rect);
            for (const gdi::Box& b : exposed.boxes())
                invalidate(*p, b, true);
        }
    }
    // A top-level window whose size changed has fresh pixels to fill.
    if (repaint || (sized && !w->is_child())) invalidate_all(*w);

    gdi::Box c = client_box(*w);
    if (!(flags & SWP_NOSIZE))
        send(hwnd, WM_SIZE, w->iconic() ? SIZE_MINIMIZED : SIZE_RESTORED,
             MAKELPARAM(c.right - c.left, c.bottom - c.top));
    // The WM_SIZE handler may have destroyed the window; the held pointer alone does not tell, so
    // the handle is looked up again.
    if (!(flags & SWP_NOMOVE) && find(hwnd)) {
        // A child reports its client origin relative to the parent's client area, a top-level
        // window relative to the screen.
        Point o = w->is_child() ? Point{w->rect.left + c.left, w->rect.top + c.top}
                                : client_origin_on_screen(*w);
        send(hwnd, WM_MOVE, 0, MAKELPARAM(o.x, o.y));
    }
}

} // namespace user

using namespace user;

void GetWindowRect(HWND hwnd, LPRECT rect) {
    Window* w = find(hwnd);
    if (!rect) return;
    *rect = w ? to_rect(window_box_on_screen(*w)) : RECT{};
}

void GetClientRect(HWND hwnd, LPRECT rect) {
    Window* w = find(hwnd);
    if (!rect) return;
    if (!w) {
        *rect = RECT{};
        return;
    }
    gdi::Box c = client_box(*w);
    *rect = RECT{0, 0, int16_t(c.right - c.left), int16_t(c.bottom - c.top)};
}

void ClientToScreen(HWND hwnd, LPPOINT point) {
    Window* w = find(hwnd);
    if (!w || !point) return;
    Point o = client_origin_on_screen(*w);
    point->x = int16_t(point->x + o.x);
    point->y = int16_t(point->y + o.y);
}

void ScreenToClient(HWND hwnd, LPPOINT point) {
    Window* w = find(hwnd);
    if (!w || !point) return;
    Point o = client_origin_on_screen(*w);
    point->x = int16_t(point->x - o.x);
    point->y = int16_t(point->y - o.y);
}

HWND WindowFromPoint(POINT point) {
    State* s = current();
    if (!s) return HWND();
    // Top-levels are listed from the top down, so the first one containing the point is the one
    // seen there; window_at then picks the window within it.
    for (HWND t : s->windows.top_levels) {
        Window* w = find(t);
        if (w && w->visible() && !w->iconic() &&
            window_box_on_screen(*w).contains(point.x, point.y))
            return window_at(*w, point.x, point.y)->handle;
    }
    return HWND();
}

HWND ChildWindowFromPoint(HWND parent, POINT point) {
    Window* p = find(parent);
    if (!p) return HWND();
    gdi::Box c = client_box(*p);
    // A point outside the parent's client area, even on its frame, gives a null handle, while one
    // inside that meets no child gives the parent.
    if (!gdi::Box{0, 0, c.right - c.left, c.bottom - c.top}.contains(point.x, point.y))
        return HWND();
    // Visibility is not checked, so a hidden child can be the answer.
    for (HWND h : p->children)
        if (Window* child = find(h); child && child->rect.contains(point.x, point.y)) return h;
    return parent;
}

void MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    place_window(hwnd, {x, y, x + width, y + height},
                 SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    WindowPtr w = hold(hwnd);
    if (!w) return FALSE;
    if (!(flags & SWP_NOZORDER)) {
        auto& list = siblings_of(*w);
        // Taken out first, so the handle never stands in the list twice.
        list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
        if (insertAfter == HWND_TOP) {
            list.insert(list.begin(), hwnd);
        } else if (insertAfter == HWND_BOTTOM) {
            list.push_back(hwnd);
        } else {
            // A window that is not among the siblings counts as no position, and `hwnd` goes to
            // the bottom.
            auto at = std::find(list.begin(), list.end(), insertAfter);
            list.insert(at == list.end() ? list.end() : at + 1, hwnd);
        }
        if (!w->is_child() && insertAfter == HWND_TOP) bring_to_top(hwnd);
        if (!w->is_child()) tell_stacking();
    }
    if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
        place_window(hwnd, {x, y, x + width, y + height}, flags);
    if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
    // Shown without activating, as SWP_NOACTIVATE decides that separately below.
    if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, SW_SHOWNA);
    // The calls above can run handlers that destroy or hide the window, so both are checked again.
    if (!(flags & SWP_NOACTIVATE) && !w->is_child() && find(hwnd) && w->visible())
        activate(hwnd, WA_ACTIVE);
    return TRUE;
}

void BringWindowToTop(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) return;
    if (w->is_child()) {
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    } else if (w->visible()) {
        activate(hwnd, WA_ACTIVE);
    } else {
        bring_to_top(hwnd);
    }
}
