/*
 * Asks SDL for the X display and window id behind one of its windows.
 */
#include "host/sdl2/x11_handle.h"

#ifdef ZANDORIX_HAVE_X11

#include <SDL_syswm.h>

namespace sdl2host {

XWindow x_window_of(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL checks this version before it fills in the rest.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return {};
    return {info.info.x11.display, info.info.x11.window};
}

} // namespace sdl2host

#endif
