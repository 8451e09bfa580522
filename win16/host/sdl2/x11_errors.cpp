/*
 * Puts an X error handler in front of the one already installed; it drops errors that come of
 * windows going away and hands on the rest. own_window() fills the set of ids by which the handler
 * knows the program's windows.
 */
#include "host/sdl2/x11_errors.h"

#ifdef ZANDORIX_HAVE_X11

#include <X11/Xproto.h>

#include <cstring>
#include <set>

#include "host/sdl2/x11_handle.h"

namespace sdl2host {

namespace {

XErrorHandler previous_handler = nullptr;

// Every X window the program has made, the destroyed ones too: an error about
// one can come after it is gone.
std::set<XID>& owned_windows() {
    static std::set<XID> windows;
    return windows;
}

bool vanished_window(const XErrorEvent& error) {
    switch (error.error_code) {
    case BadWindow:
        // A message may be aimed at a window of another client, so for X_SendEvent the id is not
        // looked up.
        return error.request_code == X_SendEvent || owned_windows().contains(error.resourceid);
    case BadDrawable: return owned_windows().contains(error.resourceid);
    case BadMatch: return error.request_code == X_SetInputFocus;
    default: return false;
    }
}

int on_x_error(Display* display, XErrorEvent* error) {
    if (vanished_window(*error)) return 0;
    return previous_handler ? previous_handler(display, error) : 0;
}

} // namespace

void tolerate_vanished_windows() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // Installing twice would save on_x_error as its own previous handler, and passing an error on
    // would then recurse without end.
    if (!driver || std::strcmp(driver, "x11") != 0 || previous_handler) return;
    previous_handler = XSetErrorHandler(on_x_error);
}

void own_window(SDL_Window* window) {
    if (XWindow x = x_window_of(window); x.display) owned_windows().insert(x.window);
}

} // namespace sdl2host

#else

namespace sdl2host {

void tolerate_vanished_windows() {}
void own_window(SDL_Window*) {}

} // namespace sdl2host

#endif
