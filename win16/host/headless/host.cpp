// host.h on no display, with virtual time.
#include <algorithm>
#include <deque>
#include <optional>
#include <utility>

#include "host/headless/headless.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace headless {

namespace {

// 1993-01-01 00:00:00 UTC: a fixed calendar, so that runs repeat exactly.
constexpr int64_t default_calendar = 725846400;

struct State {
    int64_t now = 0;
    std::optional<int64_t> waiting_until;
    int64_t calendar_base = default_calendar;
    int64_t calendar_set_at = 0;
    std::deque<host::Event> events;
    IdleHandler idle;
    bool ended = false;
    host::Size desktop{1024, 768};
    std::map<host::SurfaceId, SurfaceState> surfaces;
    hostshared::Compositor compositor;
    std::vector<std::string> files_written;
    std::vector<std::string> files_wanted;
    std::vector<bool> text_input;
    int access_changes = 0;
    bool mirrors_access = false;
    std::vector<std::string> access_models;
    State() { compositor.set_desktop(desktop); }
};

State& state() {
    static State s;
    return s;
}

// The smallest rectangle that holds every part of `parts`.
host::Rect bounding_box(const std::vector<host::Rect>& parts) {
    int left = parts.front().x, top = parts.front().y;
    int right = left + parts.front().width, bottom = top + parts.front().height;
    for (const host::Rect& r : parts) {
        left = std::min(left, r.x);
        top = std::min(top, r.y);
        right = std::max(right, r.x + r.width);
        bottom = std::max(bottom, r.y + r.height);
    }
    return {left, top, right - left, bottom - top};
}

// Adds what one present showed to what a surface has shown since it was
// last taken, within max_presented_parts.
void add_presented(std::vector<host::Rect>& shown, std::span<const host::Rect> parts) {
    shown.insert(shown.end(), parts.begin(), parts.end());
    if (shown.size() > max_presented_parts) shown = {bounding_box(shown)};
}

// Built with Emscripten, the idle program is suspended for a turn of the
// JavaScript event loop, as the browser's host suspends it while it waits
// for input. It is idle inside every loop that waits (the main one, and the
// nested ones of dialogs, message boxes and menus, reached through window
// procedures called by pointer), so each run of the driver under Node
// unwinds and rewinds the program there: held against the native driver's,
// those runs show that whatever may suspend is built to.
void suspend_while_idle() {
#ifdef __EMSCRIPTEN__
    emscripten_sleep(0);
#endif
}

} // namespace

void push_event(const host::Event& event) {
    state().events.push_back(event);
}

void set_idle_handler(IdleHandler handler) {
    state().idle = std::move(handler);
}

void pass_time(int64_t ms) {
    State& s = state();
    s.waiting_until = std::max(s.waiting_until.value_or(s.now), s.now + std::max<int64_t>(ms, 0));
}

void set_calendar(int64_t seconds) {
    state().calendar_base = seconds;
    state().calendar_set_at = state().now;
}

void set_desktop_size(host::Size size) {
    state().desktop = size;
    state().compositor.set_desktop(size);
}

void reset() {
    IdleHandler keep = std::move(state().idle);
    state() = State{};
    state().idle = std::move(keep);
}

std::vector<std::string> take_files_written() {
    return std::exchange(state().files_written, {});
}

std::vector<std::string> take_files_wanted() {
    return std::exchange(state().files_wanted, {});
}

std::vector<bool> take_text_input() {
    return std::exchange(state().text_input, {});
}

int take_access_changes() {
    return std::exchange(state().access_changes, 0);
}

void mirror_access(bool on) {
    state().mirrors_access = on;
}

std::vector<std::string> take_access_models() {
    return std::exchange(state().access_models, {});
}

const std::map<host::SurfaceId, SurfaceState>& surfaces() {
    return state().surfaces;
}

std::vector<host::Rect> take_presented(host::SurfaceId id) {
    auto it = state().surfaces.find(id);
    if (it == state().surfaces.end()) return {};
    return std::exchange(it->second.presented, {});
}

const hostshared::Compositor& desktop() {
    return state().compositor;
}

} // namespace headless

namespace host {

using headless::state;

bool has_window_manager() {
    return false;
}

void create_surface(SurfaceId id, Rect outer, const char* title, SurfaceId owner,
                    const Frame& frame) {
    headless::SurfaceState& made = state().surfaces[id] = headless::SurfaceState{};
    made.outer = outer;
    made.content = {0, 0, outer.width, outer.height};
    made.title = title ? title : "";
    made.owner = owner;
    made.decorated = frame.caption;
    made.frame = frame;
    state().compositor.create(id, outer);
}

void move_surface(SurfaceId id, Rect outer) {
    state().surfaces[id].outer = outer;
    state().compositor.move(id, outer);
}

void set_content_area(SurfaceId id, Rect content) {
    state().surfaces[id].content = content;
}

void set_surface_title(SurfaceId id, const char* title) {
    state().surfaces[id].title = title ? title : "";
}

void set_surface_icon(SurfaceId id, Pixels icon) {
    headless::SurfaceState& s = state().surfaces[id];
    s.icon.clear();
    s.icon_size = {};
    if (!icon.data || icon.width <= 0 || icon.height <= 0) return;
    s.icon.assign(icon.data, icon.data + size_t(icon.width) * size_t(icon.height));
    s.icon_size = {icon.width, icon.height};
    state().compositor.set_icon(id, icon);
}

void set_icon_title(SurfaceId id, Pixels title) {
    state().compositor.set_icon_title(id, title);
}

void show_surface(SurfaceId id, bool visible) {
    state().surfaces[id].visible = visible;
    state().compositor.show(id, visible);
}

void minimize_surface(SurfaceId id, bool minimized) {
    state().compositor.minimize(id, minimized);
}

void destroy_surface(SurfaceId id) {
    state().surfaces.erase(id);
    state().compositor.destroy(id);
}

void set_stacking(std::span<const SurfaceId> top_first) {
    state().compositor.restack(top_first);
}

void present(SurfaceId id, Pixels pixels, std::span<const Rect> changed) {
    auto it = state().surfaces.find(id);
    if (it == state().surfaces.end()) return;
    ++it->second.presents;
    const Rect whole{0, 0, pixels.width, pixels.height};
    headless::add_presented(it->second.presented,
                            changed.empty() ? std::span<const Rect>(&whole, 1) : changed);
    state().compositor.present(id, pixels, changed);
}

std::optional<Event> poll_event() {
    auto& s = state();
    if (s.events.empty()) return std::nullopt;
    Event e = s.events.front();
    s.events.pop_front();
    return e;
}

std::optional<Event> wait_event(std::optional<int64_t> deadline) {
    auto& s = state();
    if (auto e = poll_event()) return e;
    if (deadline && *deadline <= s.now) return std::nullopt;
    if (s.waiting_until) {
        if (deadline && *deadline <= *s.waiting_until) {
            s.now = *deadline;
            return std::nullopt;
        }
        s.now = *s.waiting_until;
        s.waiting_until.reset();
    }
    headless::suspend_while_idle();
    if (!s.ended && s.idle && s.idle()) {
        // The handler may have queued input, let time pass or acted on the
        // program directly: the caller looks again before it waits anew.
        return std::nullopt;
    }
    s.ended = true;
    return Event{.kind = Event::Kind::Quit};
}

int64_t now_ms() {
    return state().now;
}

int64_t calendar_seconds() {
    auto& s = state();
    return s.calendar_base + (s.now - s.calendar_set_at) / 1000;
}

Size desktop_size() {
    return state().desktop;
}

// The program's files are the real files: nothing to bring up to date. The
// path is kept for tests (take_files_wanted).
bool file_wanted(const char* path) {
    state().files_wanted.emplace_back(path);
    return true;
}

void file_written(const char* path) {
    state().files_written.emplace_back(path);
}

void text_input(bool wanted) {
    state().text_input.push_back(wanted);
}

bool access_changed() {
    ++state().access_changes;
    return state().mirrors_access;
}

void access_model(std::string_view json) {
    state().access_models.emplace_back(json);
}

} // namespace host
