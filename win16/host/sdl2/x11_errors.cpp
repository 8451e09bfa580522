/*
 * Chains an X error handler in front of the one in place, swallowing BadWindow from a SendEvent
 * request and passing the rest on.
 */
#include "host/sdl2/x11_errors.h"

#include <SDL.h>

#include <cstring>

#ifdef ZANDORIX_HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#endif

namespace sdl2host {

#ifdef ZANDORIX_HAVE_X11

namespace {

XErrorHandler previous_handler = nullptr;

int on_x_error(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return previous_handler ? previous_handler(display, error) : 0;
}

} // namespace

void tolerate_wakeup_races() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // The driver is null before SDL's video starts; installing twice would save on_x_error as its
    // own predecessor and recurse.
    if (!driver || std::strcmp(driver, "x11") != 0 || previous_handler) return;
    previous_handler = XSetErrorHandler(on_x_error);
}

#else

void tolerate_wakeup_races() {}

#endif

} // namespace sdl2host
