// Update regions and WM_PAINT; device contexts on windows; presenting.
#include "user/paint.h"

#include "gdi/dc.h"
#include "user/message.h"
#include "user/nonclient.h"
#include "user/state.h"

namespace user {

namespace {

// Collects what needs repainting in each window's update region, turns it into WM_NCPAINT,
// WM_ERASEBKGND and WM_PAINT, and passes changed pixels to the host. Invalidating fills the
// region, the queue's search only reports it, and BeginPaint takes it away and opens a device
// context clipped to it. Update regions are in client coordinates, while a window tree draws on
// its top-level window's surface, so regions are shifted by the client origin before clipping.
gdi::Box client_size_box(const Window& w) {
    gdi::Box c = client_box(w);
    return {0, 0, c.right - c.left, c.bottom - c.top};
}

// The window's whole box and its client box, in its top-level surface's coordinates.
gdi::Box window_box_in_top(const Window& w) {
    Point o = window_origin_in_top(w);
    return {o.x, o.y, o.x + w.width(), o.y + w.height()};
}

gdi::Box client_box_in_top(const Window& w) {
    Point o = client_origin_in_top(w);
    gdi::Box c = client_size_box(w);
    return c.offset(o.x, o.y);
}

// Removes from `r` the siblings above `w` that lie over it, where `w` clips them.
void clip_siblings(const Window& w, gdi::Region& r) {
    if (!w.is_child() || !(w.style & WS_CLIPSIBLINGS)) return;
    Window* p = find(w.parent);
    if (!p) return;
    for (HWND h : p->children) {
        // Siblings are listed from the top down, so those lying over `w` come before it.
        if (h == w.handle) break;
        if (Window* s = find(h); s && s->visible()) r.subtract(window_box_in_top(*s));
    }
}

bool find_paint(Window& w, HWND filter, HWND& found) {
    if (!w.visible() || w.iconic()) return false;
    // A filter that does not match here still lets the search go on into the children, so it may
    // name a window at any depth. A hidden or minimized window, by contrast, rules out its whole
    // subtree.
    if (!w.update.empty() && (!filter || filter == w.handle)) {
        found = w.handle;
        return true;
    }
    // Children in z-order from the top, as the system finds them: where
    // siblings overlap without WS_CLIPSIBLINGS, the lower one paints last.
    for (HWND h : w.children)
        if (Window* c = find(h); c && find_paint(*c, filter, found)) return true;
    return false;
}

// A child's frame waits while a window above it has painting to do: that
// paint may cover the frame (a parent without WS_CLIPCHILDREN draws over its
// children), so the frame is drawn after it.
void nonclient_due(Window& w, bool above_pending = false) {
    if (!w.visible() || w.iconic()) return;
    if (w.ncpaint && !above_pending) {
        // Cleared before sending, so that a frame marked again by the handler stays due.
        w.ncpaint = false;
        send(w.handle, WM_NCPAINT, 0, 0);
    }
    // Passed down to all descendants: their frames keep `ncpaint` set and are sent by a later
    // call, or just before their own WM_PAINT.
    bool pending = above_pending || (!w.update.empty() && !(w.style & WS_CLIPCHILDREN));
    // A copy, because handlers run during the walk may create or destroy children and change the
    // list.
    std::vector<HWND> children = w.children;
    for (HWND h : children)
        if (Window* c = find(h)) nonclient_due(*c, pending);
}

std::shared_ptr<gdi::Surface> surface_for(Window& w) {
    Window* top = top_level_of(w);
    if (top->surface) return top->surface;
    // The desktop and windows without pixels draw nowhere.
    static auto nowhere = std::make_shared<gdi::Surface>(1, 1);
    return nowhere;
}

HDC open_client_dc(Window& w, const gdi::Region& clip) {
    Point o = client_origin_in_top(w);
    // With no surface there is nothing to place, so the origin is zero and the clip is empty.
    if (!top_level_of(w)->surface) return gdi::open_window_dc(surface_for(w), 0, 0, {});
    return gdi::open_window_dc(surface_for(w), o.x, o.y, clip);
}

void paint_now(HWND hwnd);

void update_tree(HWND hwnd) {
    paint_now(hwnd);
    // Looked up after painting, since the handler may have destroyed the window.
    Window* w = find(hwnd);
    if (!w) return;
    std::vector<HWND> children = w->children;
    for (HWND c : children)
        update_tree(c);
}

// Sends straight to the window instead of going through the queue. The update region is left alone
// here; BeginPaint or ValidateRect has to empty it.
void paint_now(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w || !shown_on_screen(*w) || w->update.empty()) return;
    if (w->ncpaint) {
        w->ncpaint = false;
        send(hwnd, WM_NCPAINT, 0, 0);
    }
    send(hwnd, WM_PAINT, 0, 0);
}

} // namespace

void invalidate(Window& w, const gdi::Box& box, bool erase) {
    gdi::Box b = box.intersect(client_size_box(w));
    // This also ends the recursion for a child touched only on its frame.
    if (b.empty()) return;
    w.update.add(b);
    if (erase) w.erase = true;
    if (w.style & WS_CLIPCHILDREN) return;
    for (HWND h : w.children) {
        Window* c = find(h);
        if (!c || !c->visible()) continue;
        gdi::Box part = b.intersect(c->rect);
        if (part.empty()) continue;
        // A part on the child's frame has the frame drawn again.
        gdi::Box cc = client_box(*c);
        // Take a child at {10,10,60,60} with client box {1,1,49,49}, and `b` = {0,0,30,30}. The
        // part is {10,10,30,30}, but only {11,11,30,30} of it is client area, so the frame is due.
        // The child then gets {-1,-1,19,19}, which its own call cuts to {0,0,19,19}.
        if (part.intersect(cc.offset(c->rect.left, c->rect.top)) != part) c->ncpaint = true;
        invalidate(*c, part.offset(-c->rect.left - cc.left, -c->rect.top - cc.top), erase);
    }
}

void invalidate_all(Window& w) {
    w.ncpaint = true;
    gdi::Box all = client_size_box(w);
    if (!all.empty()) {
        w.update = gdi::Region(all);
        w.erase = true;
    }
    // Hidden children are marked as well; their painting waits until they are visible.
    for (HWND h : w.children)
        if (Window* c = find(h)) invalidate_all(*c);
}

gdi::Region visible_client(const Window& w) {
    if (!shown_on_screen(w)) return {};
    gdi::Region r(client_box_in_top(w));
    clip_siblings(w, r);
    // Climbs to the top-level window, letting each ancestor cut the region by its client area and
    // by the siblings that clip it. All boxes are in the top-level surface's coordinates, so none
    // needs converting on the way.
    for (const Window* a = &w; a->is_child();) {
        const Window* p = find(a->parent);
        if (!p) break;
        r.intersect(client_box_in_top(*p));
        clip_siblings(*p, r);
        a = p;
    }
    if (w.style & WS_CLIPCHILDREN)
        for (HWND h : w.children)
            if (Window* c = find(h); c && c->visible()) r.subtract(window_box_in_top(*c));
    return r;
}

bool paint_message(MSG& msg, HWND hwnd) {
    State& s = *current();
    HWND found;
    // The region is only looked at, so the same window is reported again until something empties
    // it.
    for (HWND t : s.windows.top_levels) {
        Window* w = find(t);
        if (w && find_paint(*w, hwnd, found)) {
            msg = MSG{};
            msg.hwnd = found;
            msg.message = WM_PAINT;
            return true;
        }
    }
    return false;
}

void paint_nonclient_due() {
    std::vector<HWND> tops = current()->windows.top_levels;
    for (HWND t : tops)
        if (Window* w = find(t)) nonclient_due(*w);
}

void present_changes() {
    State& s = *current();
    for (HWND t : s.windows.top_levels) {
        Window* w = find(t);
        // A hidden window keeps its dirty region, so what was drawn meanwhile is handed over once
        // it is visible.
        if (!w || !w->surface || !w->surface_id || !w->visible() || w->surface->dirty.empty())
            continue;
        std::vector<host::Rect> changed;
        for (const gdi::Box& b : w->surface->dirty.boxes())
            changed.push_back({b.left, b.top, b.right - b.left, b.bottom - b.top});
        host::present(w->surface_id,
                      {w->surface->pixels.data(), w->surface->width, w->surface->height}, changed);
        w->surface->dirty.clear();
    }
}

} // namespace user

using namespace user;

void InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase) {
    State* s = current();
    if (!s) return;
    if (!hwnd) { // the whole screen
        // Here `rect` and `erase` play no part: the windows are redrawn whole, with frames and
        // erasing.
        for (HWND t : s->windows.top_levels)
            if (Window* w = find(t)) invalidate_all(*w);
        return;
    }
    Window* w = find(hwnd);
    if (!w) return;
    gdi::Box b =
        rect ? gdi::Box{rect->left, rect->top, rect->right, rect->bottom} : client_size_box(*w);
    invalidate(*w, b, erase != FALSE);
}

void ValidateRect(HWND hwnd, LPCRECT rect) {
    Window* w = find(hwnd);
    if (!w) return;
    if (!rect) {
        w->update.clear();
    } else {
        w->update.subtract({rect->left, rect->top, rect->right, rect->bottom});
    }
    // The erase request goes with the region; left set, it would carry over to a later
    // invalidation that asked for no erasing.
    if (w->update.empty()) w->erase = false;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
    Window* w = find(hwnd);
    gdi::Box b = w ? w->update.bounds() : gdi::Box{};
    // Filled in even when the answer is FALSE.
    if (rect) *rect = RECT{int16_t(b.left), int16_t(b.top), int16_t(b.right), int16_t(b.bottom)};
    if (!w || w->update.empty()) return FALSE;
    if (erase && w->erase) {
        // The background is erased now, so BeginPaint does not ask for it again. The region itself
        // is copied and stays for the WM_PAINT to come.
        w->erase = false;
        gdi::Region clip = w->update;
        Point o = client_origin_in_top(*w);
        clip.offset(o.x, o.y);
        clip.intersect(visible_client(*w));
        HDC hdc = open_client_dc(*w, clip);
        send(hwnd, WM_ERASEBKGND, hdc.value, 0);
        gdi::close_window_dc(hdc);
    }
    return TRUE;
}

void UpdateWindow(HWND hwnd) {
    if (current()) update_tree(hwnd);
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
    // Held for the whole call, because `w` is still used after handlers have run.
    WindowPtr w = hold(hwnd);
    if (!w || !ps) return HDC();
    if (w->ncpaint && shown_on_screen(*w)) {
        w->ncpaint = false;
        send(hwnd, WM_NCPAINT, 0, 0);
    }
    // Taken before WM_ERASEBKGND is sent, so whatever the handler or the painting invalidates from
    // here on gathers for the next WM_PAINT.
    gdi::Region update = std::move(w->update);
    w->update.clear();
    bool erase = w->erase;
    w->erase = false;

    gdi::Box bounds = update.bounds().intersect(client_size_box(*w));
    gdi::Region clip = update;
    Point o = client_origin_in_top(*w);
    // With a client origin of (4,24), an update box {0,0,10,10} becomes {4,24,14,34} on the
    // surface. `rcPaint` stays in client coordinates and may cover more than the clip, as it takes
    // no account of overlapping windows.
    clip.offset(o.x, o.y);
    clip.intersect(visible_client(*w));
    HDC hdc = open_client_dc(*w, clip);

    *ps = PAINTSTRUCT{};
    ps->hdc = hdc;
    ps->rcPaint = RECT{int16_t(bounds.left), int16_t(bounds.top), int16_t(bounds.right),
                       int16_t(bounds.bottom)};
    // fErase tells the window to erase itself: the background was not erased.
    ps->fErase = erase ? BOOL(send(hwnd, WM_ERASEBKGND, hdc.value, 0) == 0) : FALSE;
    return hdc;
}

void EndPaint(HWND, const PAINTSTRUCT* ps) {
    // Nothing to validate here: BeginPaint already emptied the region.
    if (ps && ps->hdc) gdi::close_window_dc(ps->hdc);
}

HDC GetDC(HWND hwnd) {
    State* s = current();
    if (!s) return HDC();
    Window* w = find(hwnd ? hwnd : s->windows.desktop);
    if (!w) return HDC();
    // Unlike in BeginPaint, the update region does not limit drawing here.
    return open_client_dc(*w, visible_client(*w));
}

int ReleaseDC(HWND, HDC hdc) {
    if (!hdc) return 0;
    gdi::close_window_dc(hdc);
    return 1;
}
