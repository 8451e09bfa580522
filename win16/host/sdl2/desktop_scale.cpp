#include "host/sdl2/desktop_scale.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <system_error>

#ifdef ZANDORIX_HAVE_X11
#include <X11/Xlib.h>
#endif

#include "host/sdl2/wayland.h"

namespace sdl2host {

namespace {

#ifdef ZANDORIX_HAVE_X11
// Xft.dpi as the display's resources (or ~/.Xdefaults) give it, read on a
// connection of its own: SDL does not lend its own before it has a window.
std::optional<float> read_xft_dpi() {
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

// Xft.dpi being read on a thread of its own, started before SDL_Init.
std::future<std::optional<float>>& xft_dpi_on_the_way() {
    static std::future<std::optional<float>> dpi;
    return dpi;
}

// Whether SDL will try X first: a display is named, and no other driver
// is asked for before it.
bool x_comes_first() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return false;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return !driver || !*driver ||
           (std::strncmp(driver, "x11", 3) == 0 && (!driver[3] || driver[3] == ','));
}

// What the thread read, where one was started (it ends here whatever the
// driver), or else what is read now.
std::optional<float> xft_dpi() {
    auto& coming = xft_dpi_on_the_way();
    std::optional<std::optional<float>> read;
    if (coming.valid()) read = coming.get();
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return std::nullopt;
    return read ? *read : read_xft_dpi();
}
#else
std::optional<float> xft_dpi() {
    return std::nullopt;
}
#endif

} // namespace

// The connection's setup and the reading of the resources are some round
// trips to the X server, which overlap SDL's own as it opens the display.
// Xlib is made safe for threads first (the first of its calls to be made).
void start_reading_desktop_scale() {
#ifdef ZANDORIX_HAVE_X11
    if (!x_comes_first() || !XInitThreads()) return;
    try {
        xft_dpi_on_the_way() = std::async(std::launch::async, read_xft_dpi);
    } catch (const std::system_error&) {
    }
#endif
}

hostshared::DesktopScale desktop_scale() {
    return {.gdk_scale = std::getenv("GDK_SCALE"),
            .qt_scale_factor = std::getenv("QT_SCALE_FACTOR"),
            .xft_dpi = xft_dpi(),
            .output_scale = wayland_output_scale()};
}

} // namespace sdl2host
