#include "host/sdl2/desktop_scale.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#ifdef ZANDORIX_HAVE_X11
#include <X11/Xlib.h>
#endif

#include "host/sdl2/wayland.h"

namespace sdl2host {

namespace {

#ifdef ZANDORIX_HAVE_X11
// Xft.dpi as the display's resources (or ~/.Xdefaults) give it, read on a
// connection of its own: SDL does not lend its own before it has a window.
std::optional<float> xft_dpi() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return std::nullopt;
    std::unique_ptr<Display, decltype(&XCloseDisplay)> display(XOpenDisplay(nullptr),
                                                               &XCloseDisplay);
    if (!display) return std::nullopt;
    const char* value = XGetDefault(display.get(), "Xft", "dpi");
    if (!value) return std::nullopt;
    char* end = nullptr;
    float dpi = std::strtof(value, &end);
    if (end == value) return std::nullopt;
    return dpi;
}
#else
std::optional<float> xft_dpi() {
    return std::nullopt;
}
#endif

} // namespace

hostshared::DesktopScale desktop_scale() {
    return {.gdk_scale = std::getenv("GDK_SCALE"),
            .qt_scale_factor = std::getenv("QT_SCALE_FACTOR"),
            .xft_dpi = xft_dpi(),
            .output_scale = wayland_output_scale()};
}

} // namespace sdl2host
