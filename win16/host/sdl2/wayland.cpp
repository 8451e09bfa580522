#include "host/sdl2/wayland.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#ifdef ZANDORIX_HAVE_WAYLAND
#include <wayland-client.h>
#endif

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

#ifdef ZANDORIX_HAVE_WAYLAND
void on_global(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
    if (std::strcmp(interface, "wl_seat") == 0) *static_cast<bool*>(data) = true;
}
void on_global_remove(void*, wl_registry*, uint32_t) {}

// Whether the compositor names a seat; nothing when it cannot be asked.
std::optional<bool> has_seat() {
    std::unique_ptr<wl_display, decltype(&wl_display_disconnect)> display(
        wl_display_connect(nullptr), &wl_display_disconnect);
    if (!display) return std::nullopt;
    std::unique_ptr<wl_registry, decltype(&wl_registry_destroy)> registry(
        wl_display_get_registry(display.get()), &wl_registry_destroy);
    if (!registry) return std::nullopt;
    bool seat = false;
    static const wl_registry_listener listener{on_global, on_global_remove};
    wl_registry_add_listener(registry.get(), &listener, &seat);
    if (wl_display_roundtrip(display.get()) < 0) return std::nullopt;
    return seat;
}
#else
std::optional<bool> has_seat() {
    return std::nullopt;
}
#endif

} // namespace

std::optional<std::string> wayland_refusal() {
    if (!wayland_first() || has_seat().value_or(true)) return std::nullopt;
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

void wayland_after_init() {
    if (on_wayland()) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
}

Uint32 popup_menu_flags() {
    return SDL_WINDOW_SKIP_TASKBAR | (on_wayland() ? SDL_WINDOW_BORDERLESS : SDL_WINDOW_POPUP_MENU);
}

} // namespace sdl2host
