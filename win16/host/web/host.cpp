// host.h in a browser tab: the page is the desktop, one canvas enlarged by a
// whole factor, on which the shared compositor shows the surfaces.
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "host/host.h"
#include "host/shared/compositor.h"
#include "host/shared/placement.h"
#include "host/shared/scale.h"
#include "host/shared/text.h"
#include "host/web/access_page.h"
#include "host/web/canvas.h"
#include "host/web/events.h"
#include "host/web/page.h"
#include "host/web/surfaces.h"
#include "host/web/web.h"

namespace webhost {

static_assert(offsetof(PageEvent, type) == 0 && offsetof(PageEvent, button) == 4 &&
                  offsetof(PageEvent, buttons) == 8 && offsetof(PageEvent, modifiers) == 12 &&
                  offsetof(PageEvent, x) == 16 && offsetof(PageEvent, y) == 24 &&
                  offsetof(PageEvent, ratio) == 32 && offsetof(PageEvent, key) == 40 &&
                  offsetof(PageEvent, code) == 72 && sizeof(PageEvent) == 104,
              "page.js writes a PageEvent at these offsets");

namespace {

// The value of query parameter `name`, or nothing.
std::optional<std::string> query(const char* name) {
    char value[64];
    int32_t length = page_query(name, value, sizeof value);
    if (length < 0 || length >= int32_t(sizeof value)) return std::nullopt;
    return std::string(value, size_t(length));
}

// ?time=S: whole seconds since 1970, as the driver's `time` takes them.
std::optional<int64_t> calendar_start() {
    auto text = query("time");
    if (!text) return std::nullopt;
    int64_t value = 0;
    const char* end = text->data() + text->size();
    auto [stop, error] = std::from_chars(text->data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// The files the program wrote since they were last stored, and whether it
// holds the lock on the stored files (from the start, or a file it wanted).
struct Files {
    std::vector<std::string> written;
    bool held = false;
};

Files& files() {
    static Files f;
    return f;
}

struct Host {
    hostshared::Compositor desktop;
    Surfaces surfaces;
    Canvas canvas;
    Input input;
    std::deque<host::Event> pending;
    std::optional<int> requested; // ?scale=
    std::optional<int64_t> calendar;
    host::Size device;
    SeenRows seen;            // the rows of the canvas above an on-screen keyboard
    bool text_wanted = false; // a text field has the keyboard focus (host::text_input)
    int shift = 0;            // device pixels the canvas is moved up (page_shift)
    // What the shift was chosen for: the window, factor and rows seen.
    struct ShiftBasis {
        host::SurfaceId window = 0;
        int factor = 0, seen_top = 0, seen_height = 0, rows = 0;
        bool operator==(const ShiftBasis&) const = default;
    } shifted;
    std::string title;
    std::optional<std::string> access; // the accessibility model for the page, UTF-8

    Host() {
        page_start();
        auto scale = query("scale");
        requested = scale ? hostshared::requested_scale(scale->c_str()) : std::nullopt;
        calendar = calendar_start();
        read_viewport();
        refit();
    }

    void read_viewport() {
        int32_t width = 0, height = 0;
        page_viewport(&width, &height);
        device = {std::max(width, 1), std::max(height, 1)};
        int32_t top = 0, rows = 0;
        page_seen(&top, &rows);
        top = std::clamp(top, 0, device.height - 1);
        seen = {top, std::clamp(rows, 1, device.height - top)};
    }

    // The window that holds the focused text field while an on-screen
    // keyboard covers part of the canvas (the active one); none otherwise.
    std::optional<host::SurfaceId> typing_window() const {
        bool covered = seen.top > 0 || seen.height < device.height;
        if (!text_wanted || !covered) return std::nullopt;
        return active_surface(surfaces, desktop.stacking());
    }

    // Chooses the factor for the viewport and the windows as they are, and
    // where the canvas shows: while an on-screen keyboard covers part of it,
    // the window with the focused field fits the rows above the keyboard and
    // the canvas moves so that it shows there; once it has gone the canvas
    // is back in place.
    void refit() {
        int factor = page_factor(requested, surfaces, device);
        auto typing = typing_window();
        const SurfaceInfo* window = typing ? find(*typing) : nullptr;
        if (window)
            factor = hostshared::fitting_scale(factor, {window->outer.width, window->outer.height},
                                               {device.width, seen.height});
        // The canvas moves for another window, factor or keyboard, never
        // while the same window moves: the player dragging it would move the
        // finger's place on the desktop with it.
        ShiftBasis basis{typing.value_or(0), factor, seen.top, seen.height, device.height};
        bool same = basis == shifted;
        shifted = basis;
        lay_out(factor);
        if (same) return;
        int now = window ? seen_shift(window->outer, factor, seen) : 0;
        if (now != shift) page_shift(shift = now);
    }

    // Lays the canvas out anew at `factor` where it or the viewport changed;
    // windows that the new desktop leaves partly beyond its edges are moved
    // back onto it.
    void lay_out(int factor) {
        host::Size now = canvas.device();
        if (factor == canvas.factor() && now.width == device.width && now.height == device.height)
            return;
        host::Size before = canvas.desktop();
        canvas.configure(device, factor);
        desktop.set_desktop(canvas.desktop());
        page_canvas_size(device.width, device.height, factor);
        host::Size desk = canvas.desktop();
        if (desk.width < before.width || desk.height < before.height) keep_on_desktop();
    }

    // Asks the window system to move each shown window that lies partly
    // beyond the desktop onto it, as a window manager would (a Moved event);
    // a move still queued for a window is brought up to date instead.
    void keep_on_desktop() {
        using Kind = host::Event::Kind;
        for (const auto& [surface, s] : surfaces) {
            if (!s.shows() || s.frame.popup_menu) continue;
            auto to = hostshared::onto_desktop(s.outer, canvas.desktop());
            if (!to) continue;
            host::SurfaceId id = surface;
            auto queued = std::find_if(pending.begin(), pending.end(), [id](const host::Event& e) {
                return e.kind == Kind::Moved && e.surface == id;
            });
            if (queued == pending.end())
                pending.push_back({.kind = Kind::Moved, .surface = id, .x = to->x, .y = to->y});
            else
                std::tie(queued->x, queued->y) = std::tie(to->x, to->y);
            // Where the window lands, the canvas is placed for it anew.
            shifted = {};
        }
    }

    SurfaceInfo* find(host::SurfaceId id) {
        auto it = surfaces.find(id);
        return it == surfaces.end() ? nullptr : &it->second;
    }

    // Marks what the surface shows as changed: its place, or, minimised,
    // the row of icons, which may all move.
    void damage_shown(const SurfaceInfo& s) {
        if (s.shows()) canvas.damage(s.outer);
        if (s.visible && s.minimized) canvas.damage_all();
    }

    // Applies `change` to surface `id`'s place or visibility, and marks what
    // it showed before and shows after as changed.
    template <class Change> void change(host::SurfaceId id, Change&& change) {
        SurfaceInfo* s = find(id);
        if (!s) return;
        damage_shown(*s);
        change(*s);
        damage_shown(*s);
    }

    // Puts what changed on the canvas, the title of the active window on the
    // page, and a new accessibility model in the page's mirror.
    void flush() {
        for (const host::Rect& r : canvas.render(desktop))
            page_put(canvas.bytes(), canvas.device().width, canvas.device().height, r.x, r.y,
                     r.width, r.height);
        if (auto now = page_title(surfaces, desktop.stacking()); now && *now != title) {
            title = *now;
            page_set_title(title.c_str());
        }
        // The pixels first: the mirror follows them.
        if (access) {
            page_access_model(access->c_str(), canvas.factor());
            access.reset();
        }
    }

    // Takes the page's queued events until one is for the window system.
    // Files the program wrote are stored first, so that whatever the user
    // does next (a reload, too) finds them in the browser's storage; the
    // program saves its files whole before it takes its next input, and
    // until then keeps other tabs from the stored files (host::file_wanted).
    std::optional<host::Event> next() {
        if (files().held || !files().written.empty()) store_files();
        PageEvent e;
        while (pending.empty() && page_take(&e)) {
            if (e.type == PageEvent::Resize) {
                read_viewport();
                refit();
            } else {
                input.translate(e, canvas, desktop, surfaces, pending);
            }
        }
        if (pending.empty()) return std::nullopt;
        host::Event out = pending.front();
        pending.pop_front();
        return out;
    }
};

Host& instance() {
    static Host h;
    return h;
}

} // namespace

bool open_files() {
    files().held = true;
    return page_mount();
}

void store_files() {
    for (const std::string& path : std::exchange(files().written, {}))
        page_store(path.c_str());
    files().held = false;
    page_release();
}

void ended(int status) {
    page_ended(status);
}

} // namespace webhost

namespace host {

using webhost::instance;

bool has_window_manager() {
    return false;
}

void create_surface(SurfaceId id, Rect outer, const char* title, SurfaceId owner,
                    const Frame& frame) {
    auto& h = instance();
    if (auto* old = h.find(id)) h.damage_shown(*old);
    h.surfaces[id] = {.outer = outer, .owner = owner, .frame = frame, .title = title ? title : ""};
    h.desktop.create(id, outer);
    h.refit();
}

void move_surface(SurfaceId id, Rect outer) {
    auto& h = instance();
    h.change(id, [&](webhost::SurfaceInfo& s) { s.outer = outer; });
    h.desktop.move(id, outer);
    h.refit();
}

void set_content_area(SurfaceId, Rect) {}

void set_surface_title(SurfaceId id, const char* title) {
    if (auto* s = instance().find(id)) s->title = title ? title : "";
}

// The icon a minimised window shows on the desktop (the site's icons stand
// for the page itself).
void set_surface_icon(SurfaceId id, Pixels icon) {
    auto& h = instance();
    h.change(id, [&](webhost::SurfaceInfo&) { h.desktop.set_icon(id, icon); });
}

void set_icon_title(SurfaceId id, Pixels title) {
    auto& h = instance();
    h.change(id, [&](webhost::SurfaceInfo&) { h.desktop.set_icon_title(id, title); });
}

void show_surface(SurfaceId id, bool visible) {
    auto& h = instance();
    h.change(id, [&](webhost::SurfaceInfo& s) { s.visible = visible; });
    h.desktop.show(id, visible);
    h.refit();
}

void minimize_surface(SurfaceId id, bool minimized) {
    auto& h = instance();
    h.change(id, [&](webhost::SurfaceInfo& s) { s.minimized = minimized; });
    h.desktop.minimize(id, minimized);
    h.refit();
}

void destroy_surface(SurfaceId id) {
    auto& h = instance();
    if (auto* s = h.find(id)) h.damage_shown(*s);
    h.surfaces.erase(id);
    h.desktop.destroy(id);
    h.refit();
}

void set_stacking(std::span<const SurfaceId> top_first) {
    auto& h = instance();
    h.desktop.restack(top_first);
    for (const auto& [id, s] : h.surfaces)
        h.damage_shown(s);
    h.refit();
}

void present(SurfaceId id, Pixels pixels, std::span<const Rect> changed) {
    auto& h = instance();
    auto* s = h.find(id);
    if (!s) return;
    h.desktop.present(id, pixels, changed);
    if (!s->shows()) return;
    if (changed.empty()) {
        h.damage_shown(*s);
        return;
    }
    for (const Rect& r : changed)
        h.canvas.damage({s->outer.x + r.x, s->outer.y + r.y, r.width, r.height});
}

std::optional<Event> poll_event() {
    return instance().next();
}

std::optional<Event> wait_event(std::optional<int64_t> deadline) {
    auto& h = instance();
    for (;;) {
        auto e = h.next();
        h.flush();
        if (e) return e;
        int64_t now = now_ms();
        if (deadline && *deadline <= now) return std::nullopt;
        int32_t ms = deadline ? int32_t(std::min<int64_t>(*deadline - now, INT_MAX)) : -1;
        page_wait(ms);
    }
}

int64_t now_ms() {
    return int64_t(std::floor(page_now()));
}

int64_t calendar_seconds() {
    auto& h = instance();
    if (h.calendar) return *h.calendar + now_ms() / 1000;
    return int64_t(std::floor(page_calendar()));
}

Size desktop_size() {
    return instance().canvas.desktop();
}

bool file_wanted(const char* path) {
    webhost::files().held = true;
    return page_want(path);
}

void file_written(const char* path) {
    auto& written = webhost::files().written;
    if (std::find(written.begin(), written.end(), path) == written.end())
        written.emplace_back(path);
}

void text_input(bool wanted) {
    auto& h = instance(); // the page listens, and has found its keyboard field
    page_text_input(wanted);
    h.text_wanted = wanted;
    h.refit();
}

// The page mirrors the model into ARIA (access.js).
bool access_changed() {
    return true;
}

void access_model(std::string_view json) {
    instance().access = hostshared::cp1252_to_utf8(json);
}

} // namespace host
