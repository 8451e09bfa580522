// host.h on a real display, through SDL: one window per surface.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <string>

#include "host/host.h"
#include "host/sdl2/atspi.h"
#include "host/sdl2/desktop_scale.h"
#include "host/sdl2/end_signals.h"
#include "host/sdl2/event_filter.h"
#include "host/sdl2/identity.h"
#include "host/sdl2/events.h"
#include "host/sdl2/sdl_hints.h"
#include "host/sdl2/session_bus.h"
#include "host/sdl2/sdl2.h"
#include "host/sdl2/surfaces.h"
#include "host/sdl2/wayland.h"
#include "host/sdl2/x11_desktop.h"
#include "host/sdl2/x11_errors.h"
#include "host/sdl2/x11_input.h"
#include "host/sdl2/x11_wait.h"
#include "host/shared/scale.h"

namespace sdl2host {

namespace {

bool named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Why no display of a desktop can be had, or nothing. Without one SDL falls
// back to drivers that show nothing, and a program on them would run unseen
// for ever.
std::optional<std::string> no_desktop_display(const char* driver) {
    if (!driver) return std::nullopt;
    if (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)
        return std::string("no display (SDL found only its invisible \"") + driver + "\" driver)";
    return std::nullopt;
}

// SDL's video subsystem, open for the life of the process.
class Video {
  public:
    Video() {
        if (!named("DISPLAY") && !named("WAYLAND_DISPLAY")) {
            error_ = "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
            return;
        }
        if ((error_ = wayland_refusal())) {
            error_ = "cannot open the display: " + *error_;
            return;
        }
        // On Wayland the frame buffer is accelerated after all (wayland.h).
        set_sdl_hints();
        wayland_before_init();
        defer_input_method();
        forgo_bus_autolaunch();
        identity_before_init();
        start_reading_desktop_scale();
        bool ok = SDL_Init(SDL_INIT_VIDEO) == 0;
        if (!ok) error_ = std::string("cannot open the display: ") + SDL_GetError();
        if (ok) {
            error_ = no_desktop_display(SDL_GetCurrentVideoDriver());
            ok = !error_;
        }
        end_bus_autolaunch_refusal();
        end_input_method_deferral();
        if (!ok) return;
        wayland_after_init();
        tolerate_vanished_windows();
        keep_unread_events_out(input_method_deferred());
        quit_on_end_signals();
    }
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
    const std::optional<std::string>& error() const { return error_; }
    // The display's connections are left to end with the process: SDL_Quit
    // would put back X's own error handler before it reads the last answers,
    // among which the error that tolerate_vanished_windows() lets pass.
    void close() { error_ = "the display is closed"; }

  private:
    std::optional<std::string> error_;
};

struct Host {
    Video video;
    int scale = 1;   // device pixels a side of a pixel of the window system
    int density = 1; // device pixels a side of SDL's points (wayland.h)
    Uint64 start_ticks = 0;
    Surfaces surfaces;
    std::deque<host::Event> pending;
    // A window shown waits for its first picture: keep_keyboard_focus()
    // waits for it, and so do SDL's events read without waiting.
    bool focus_due = false;
    std::optional<SDL_Rect> work_area; // as read in this turn of the program's loop

    Host() {
        if (video.error()) return;
        start_ticks = SDL_GetTicks64();
        float dpi = 0;
        std::optional<float> display_dpi;
        if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0) display_dpi = dpi;
        SDL_Rect bounds{0, 0, 640, 480};
        SDL_GetDisplayBounds(0, &bounds);
        density = point_density();
        const char* requested = std::getenv("ZANDORIX_SCALE");
        if (std::string refused = hostshared::scale_refusal(requested); !refused.empty())
            std::fprintf(stderr, "%s\n", refused.c_str());
        int factor =
            hostshared::choose_scale(requested, hostshared::desktop_factor(desktop_scale()),
                                     display_dpi, {bounds.w * density, bounds.h * density});
        scale = hostshared::factor_for_density(factor, density);
    }
    // The points a side of a pixel of the window system.
    int points_per_pixel() const { return scale / density; }
};

// The desktop's work area. It is read from the X server once in a turn of
// the program's loop, however many windows are fitted in it: it changes only
// as the desktop's events come, and they are read between turns.
SDL_Rect work_area(Host& h) {
    if (!h.work_area) {
        SDL_Rect area{0, 0, 640, 480};
        if (SDL_GetDisplayUsableBounds(0, &area) != 0) SDL_GetDisplayBounds(0, &area);
        h.work_area = area;
    }
    return *h.work_area;
}

// The points that a window's content has: the desktop's work area, less the
// frame that the window manager puts around the windows shown so far.
host::Size room_for_content(Host& h) {
    SDL_Rect area = work_area(h);
    int top = 0, left = 0, bottom = 0, right = 0;
    for (host::SurfaceId id : h.surfaces.shown_ids()) {
        int t = 0, l = 0, b = 0, r = 0;
        Window* w = h.surfaces.find(id);
        if (!w || SDL_GetWindowBordersSize(w->sdl(), &t, &l, &b, &r) != 0) continue;
        top = std::max(top, t);
        left = std::max(left, l);
        bottom = std::max(bottom, b);
        right = std::max(right, r);
    }
    return {area.w - left - right, area.h - top - bottom};
}

// One factor serves every window of the run, so that dialogs keep the scale
// of the game: a window whose content would not fit the desktop at it lowers
// it for all, to the largest whole factor at which it fits. It is not raised
// again when the window shrinks, so that windows do not jump between sizes.
void fit(Host& h, const Window& window) {
    const host::Rect& c = window.placement().content;
    int fits = h.density * hostshared::fitting_scale(h.points_per_pixel(), {c.width, c.height},
                                                     room_for_content(h));
    if (fits == h.scale) return;
    h.scale = fits;
    for (host::SurfaceId id : h.surfaces.ids())
        if (Window* w = h.surfaces.find(id)) w->set_scale(fits);
}

// Makes the SDL window of surface `id` as it is first shown, modal for its
// owner where that is made; windows made before it that it owns become
// modal for it now.
bool make_window(Host& h, host::SurfaceId id, Window& window) {
    if (window.ok()) return true;
    Window* owner = h.surfaces.find(window.owner());
    if (!window.make(owner ? owner->sdl() : nullptr)) {
        std::fprintf(stderr, "zandorix: cannot make a window: %s\n", SDL_GetError());
        return false;
    }
    for (host::SurfaceId other : h.surfaces.ids())
        if (Window* o = h.surfaces.find(other); o && o->ok() && o->owner() == id)
            SDL_SetWindowModalFor(o->sdl(), window.sdl());
    return true;
}

// Whether the content of `window` changed size from `before`.
bool content_resized(const Window& window, const host::Rect& before) {
    const host::Rect& c = window.placement().content;
    return c.width != before.width || c.height != before.height;
}

// The host is made on first use and never destroyed by the ending process:
// when the display goes away, Xlib ends the process from inside a call, and
// nothing of SDL may be touched then. A program that ends normally closes the
// host with close_display().
union Immortal {
    Host host;
    Immortal() : host() {}
    ~Immortal() {}
};

Host& instance() {
    static Immortal immortal;
    return immortal.host;
}

// The host, once its display is open; without a display nothing can go on.
Host& running() {
    Host& host = instance();
    if (host.video.error()) {
        std::fprintf(stderr, "zandorix: %s\n", host.video.error()->c_str());
        std::exit(1);
    }
    return host;
}

// Opens the input method once a window is up and nothing waits to be done.
// Every window shown gets its input context.
void open_input_method_when_idle(Host& host) {
    Window* latest = host.surfaces.find(host.surfaces.keyboard_fallback());
    if (!latest) return;
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    open_input_method(latest->sdl());
    for (host::SurfaceId id : host.surfaces.shown_ids())
        if (Window* w = host.surfaces.find(id)) input_window_shown(w->sdl());
}

// Any of the program's SDL windows, for SDL's calls that need one.
SDL_Window* any_window(Host& h) {
    for (host::SurfaceId id : h.surfaces.ids())
        if (Window* w = h.surfaces.find(id); w && w->ok()) return w->sdl();
    return nullptr;
}

// Where no window manager gives the keyboard focus, it goes to the window
// that the window system makes active as windows are shown and go: the
// latest shown (a dialog above its owner), menus aside.
void keep_keyboard_focus(Host& h) {
    h.focus_due = false;
    const auto& shown = h.surfaces.shown_ids();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if (Window* w = h.surfaces.find(*it); w && w->ok() && w->takes_focus()) {
            focus_without_window_manager(w->sdl());
            return;
        }
}

// A window shown for the first time takes the focus once it has shown its
// first picture (or the program waits before that): asking whether a window
// manager runs, and SDL's answer to the focus (it asks the X server for the
// keyboard's and the pointer's state), are round trips to the X server that
// would otherwise come before the picture.
void keep_keyboard_focus_after_first_picture(Host& h, const Window& shown) {
    if (shown.painted())
        keep_keyboard_focus(h);
    else
        h.focus_due = true;
}

// The next event, waiting for it until `deadline` (for ever without one);
// nothing once the deadline has come. SDL's events that are none of the
// window system's are passed over.
std::optional<host::Event> next_event(Host& h, std::optional<int64_t> deadline) {
    h.work_area.reset();
    for (;;) {
        if (!h.pending.empty()) {
            host::Event e = h.pending.front();
            h.pending.pop_front();
            return e;
        }
        SDL_Event event;
        int got = 0;
        if (!deadline) {
            got = wait_sdl_event(&event, -1, any_window(h));
            // A display that fails while waiting for ever ends the session.
            if (!got) return host::Event{.kind = host::Event::Kind::Quit};
        } else {
            int64_t left = *deadline - host::now_ms();
            got = left <= 0 ? SDL_PollEvent(&event)
                            : wait_sdl_event(&event, int(std::min<int64_t>(left, INT_MAX)),
                                             any_window(h));
            if (!got) return std::nullopt;
        }
        if (!access_bridge_input(event, h.surfaces, h.pending))
            translate(event, h.surfaces, h.pending);
    }
}

// How long the program has had nothing to do, once its first window is
// painted, before it opens the input method: reading the compose table takes
// some milliseconds of the processor, which the X server and the desktop have
// first, to show the window. A key pressed before then opens it at once.
constexpr int64_t input_method_idle_ms = 100;

// next_event(), opening the input method on the way where it is still to be
// opened: after the first window is up and painted (the host waits only once
// the window system has presented what it painted) and the program has then
// waited in vain for a while.
std::optional<host::Event> wait_for_event(Host& h, std::optional<int64_t> deadline) {
    if (h.focus_due) keep_keyboard_focus(h);
    if (h.surfaces.keyboard_fallback()) start_access_bridge();
    if (input_method_pending() && h.surfaces.keyboard_fallback()) {
        int64_t due = host::now_ms() + input_method_idle_ms;
        if (deadline && *deadline <= due) return next_event(h, deadline);
        if (auto e = next_event(h, due)) return e;
        open_input_method_when_idle(h);
    }
    return next_event(h, deadline);
}

} // namespace

std::optional<std::string> open_display() {
    return instance().video.error();
}

int scale() {
    return running().scale;
}

void close_display() {
    Host& host = instance();
    host.surfaces = Surfaces();
    host.pending.clear();
    host.video.close();
}

} // namespace sdl2host

namespace host {

using sdl2host::running;

bool has_window_manager() {
    return true;
}

void create_surface(SurfaceId id, Rect outer, const char* title, SurfaceId owner,
                    const Frame& frame) {
    auto& h = running();
    sdl2host::Placement place{outer, {0, 0, outer.width, outer.height}, h.scale, h.density};
    if (auto* old = h.surfaces.find(id)) sdl2host::input_window_destroyed(old->sdl());
    h.surfaces.add(id, sdl2host::Window(place, title, frame, owner));
}

void move_surface(SurfaceId id, Rect outer) {
    auto& h = running();
    auto* w = h.surfaces.find(id);
    if (!w) return;
    Rect before = w->placement().content;
    w->move(outer);
    if (sdl2host::content_resized(*w, before)) sdl2host::fit(h, *w);
}

void set_content_area(SurfaceId id, Rect content) {
    auto& h = running();
    auto* w = h.surfaces.find(id);
    if (!w) return;
    Rect before = w->placement().content;
    w->set_content(content);
    if (sdl2host::content_resized(*w, before)) sdl2host::fit(h, *w);
}

void set_surface_title(SurfaceId id, const char* title) {
    if (auto* w = running().surfaces.find(id)) w->set_title(title);
}

void set_surface_icon(SurfaceId id, Pixels icon) {
    if (auto* w = running().surfaces.find(id)) w->set_icon(icon);
}

// The window manager draws a minimised window its own way.
void set_icon_title(SurfaceId, Pixels) {}

void show_surface(SurfaceId id, bool visible) {
    auto& h = running();
    if (auto* w = h.surfaces.find(id)) {
        if (visible && !sdl2host::make_window(h, id, *w)) return;
        w->show(visible);
        h.surfaces.shown(id, visible);
        if (visible) {
            sdl2host::input_window_shown(w->sdl());
            sdl2host::keep_keyboard_focus_after_first_picture(h, *w);
        } else {
            sdl2host::keep_keyboard_focus(h);
        }
    }
}

void minimize_surface(SurfaceId id, bool minimized) {
    if (auto* w = running().surfaces.find(id)) w->minimize(minimized);
}

// The window manager stacks the windows: it raises the one the user
// switches to, and keeps each dialog above its owner (they are made modal
// for it). Raising windows here as well would take the focus from the
// window manager's choice.
void set_stacking(std::span<const SurfaceId>) {}

void destroy_surface(SurfaceId id) {
    auto& h = running();
    if (auto* w = h.surfaces.find(id)) sdl2host::input_window_destroyed(w->sdl());
    h.surfaces.remove(id);
    sdl2host::keep_keyboard_focus(h);
}

void present(SurfaceId id, Pixels pixels, std::span<const Rect> changed) {
    auto& h = running();
    auto* w = h.surfaces.find(id);
    if (!w) return;
    w->present(pixels, changed);
    if (h.focus_due) sdl2host::keep_keyboard_focus(h);
}

// While a window just shown waits for its first picture, SDL's events are
// left for the wait that comes after the picture: reading them costs round
// trips to the X server (SDL's answer to the focus that a window shown takes
// without a window manager), which would otherwise come before the picture.
std::optional<Event> poll_event() {
    auto& h = running();
    if (h.focus_due && h.pending.empty()) return std::nullopt;
    return sdl2host::next_event(h, now_ms());
}

std::optional<Event> wait_event(std::optional<int64_t> deadline) {
    return sdl2host::wait_for_event(running(), deadline);
}

int64_t now_ms() {
    auto& h = running();
    return int64_t(SDL_GetTicks64() - h.start_ticks);
}

// The files are the disk's own: nothing more to do.
// The program's files are the real files: nothing to bring up to date.
bool file_wanted(const char*) {
    return true;
}

void file_written(const char*) {}

// SDL keeps its text input started from SDL_Init on a desktop, and stopping
// it (SDL_StopTextInput) stops every SDL_TEXTINPUT event, which is where
// typed text comes from through IBus or Fcitx and off X. The program takes
// typed characters outside text fields as well (the menus' and dialogs'
// mnemonics, the help window's keys), so the text input stays started and
// nothing changes here.
void text_input(bool) {}

// The desktop's accessibility bridge takes the model (sdl2/atspi.h).
bool access_changed() {
    return sdl2host::access_bridge_wants_model();
}

void access_model(std::string_view json) {
    sdl2host::access_bridge_take(json, running().scale);
}

int64_t calendar_seconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

Size desktop_size() {
    auto& h = running();
    SDL_Rect bounds{0, 0, 640, 480};
    SDL_GetDisplayBounds(0, &bounds);
    return {bounds.w / h.points_per_pixel(), bounds.h / h.points_per_pixel()};
}

} // namespace host
