#include "host/sdl2/wayland.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#ifdef ZANDORIX_HAVE_WAYLAND
#include <wayland-client.h>
#endif

#include "host/shared/scale.h"

namespace sdl2host {

namespace {

bool named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Whether SDL will open the Wayland display: it is the driver asked for
// first, or the only display named (SDL tries X first).
bool wayland_first() {
    if (!named("WAYLAND_DISPLAY")) return false;
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && *driver)
        return std::strncmp(driver, "wayland", 7) == 0 && (!driver[7] || driver[7] == ',');
    return !named("DISPLAY");
}

// What the compositor says of itself before SDL starts.
struct Compositor {
    bool seat = false;
    std::optional<int> output_scale; // the largest of its outputs' scales
};

#ifdef ZANDORIX_HAVE_WAYLAND
using Output = std::unique_ptr<wl_output, decltype(&wl_output_destroy)>;

struct Registry {
    Compositor said;
    std::vector<Output> outputs;
};

void on_output_scale(void* data, wl_output*, int32_t factor) {
    auto& scale = static_cast<Registry*>(data)->said.output_scale;
    if (factor > 0) scale = std::max(scale.value_or(factor), int(factor));
}
void on_output_geometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*,
                        const char*, int32_t) {}
void on_output_mode(void*, wl_output*, uint32_t, int32_t, int32_t, int32_t) {}
void on_output_done(void*, wl_output*) {}
#ifdef WL_OUTPUT_NAME_SINCE_VERSION
void on_output_text(void*, wl_output*, const char*) {}
#endif

// Version 2 of wl_output is the first with its scale, and is the one bound:
// the name and description of later versions never come.
const wl_output_listener output_listener{
    .geometry = on_output_geometry,
    .mode = on_output_mode,
    .done = on_output_done,
    .scale = on_output_scale,
#ifdef WL_OUTPUT_NAME_SINCE_VERSION
    .name = on_output_text,
    .description = on_output_text,
#endif
};

void on_global(void* data, wl_registry* registry, uint32_t name, const char* interface,
               uint32_t version) {
    auto* r = static_cast<Registry*>(data);
    if (std::strcmp(interface, "wl_seat") == 0) r->said.seat = true;
    if (std::strcmp(interface, "wl_output") == 0 && version >= 2) {
        Output output(
            static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 2)),
            &wl_output_destroy);
        if (!output) return;
        wl_output_add_listener(output.get(), &output_listener, r);
        r->outputs.push_back(std::move(output));
    }
}
void on_global_remove(void*, wl_registry*, uint32_t) {}

// Whether the compositor names a seat, and its outputs' scales (read in a
// second round trip, once they are bound); nothing when it cannot be asked.
std::optional<Compositor> ask_compositor() {
    std::unique_ptr<wl_display, decltype(&wl_display_disconnect)> display(
        wl_display_connect(nullptr), &wl_display_disconnect);
    if (!display) return std::nullopt;
    std::unique_ptr<wl_registry, decltype(&wl_registry_destroy)> registry(
        wl_display_get_registry(display.get()), &wl_registry_destroy);
    if (!registry) return std::nullopt;
    Registry r;
    static const wl_registry_listener listener{on_global, on_global_remove};
    wl_registry_add_listener(registry.get(), &listener, &r);
    if (wl_display_roundtrip(display.get()) < 0) return std::nullopt;
    if (!r.outputs.empty() && wl_display_roundtrip(display.get()) < 0) r.said.output_scale.reset();
    return r.said;
}
#else
std::optional<Compositor> ask_compositor() {
    return std::nullopt;
}
#endif

// What the compositor said when it was asked, before SDL_Init.
std::optional<Compositor>& compositor() {
    static std::optional<Compositor> said;
    return said;
}

} // namespace

std::optional<std::string> wayland_refusal() {
    if (!wayland_first()) return std::nullopt;
    compositor() = ask_compositor();
    if (!compositor() || compositor()->seat) return std::nullopt;
    return std::string("the Wayland compositor offers no input seat (no keyboard, no pointer), "
                       "without which SDL cannot start");
}

void wayland_before_init() {
    SDL_version v;
    SDL_GetVersion(&v);
    if (SDL_VERSIONNUM(v.major, v.minor, v.patch) < SDL_VERSIONNUM(2, 28, 5))
        SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
}

bool on_wayland() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "wayland") == 0;
}

std::optional<int> wayland_output_scale() {
    if (!on_wayland() || !compositor()) return std::nullopt;
    return compositor()->output_scale;
}

int point_density() {
    return std::clamp(wayland_output_scale().value_or(1), 1, hostshared::max_scale);
}

void wayland_after_init() {
    if (on_wayland()) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
}

bool window_positions_known() {
    return !on_wayland();
}

Uint32 popup_menu_flags() {
    return SDL_WINDOW_SKIP_TASKBAR | (on_wayland() ? SDL_WINDOW_BORDERLESS : SDL_WINDOW_POPUP_MENU);
}

} // namespace sdl2host
