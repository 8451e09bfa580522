// The X window behind an SDL window, on X displays: its display and id.
#pragma once

#include <SDL.h>

#ifdef ZANDORIX_HAVE_X11
#include <X11/Xlib.h>

namespace sdl2host {

struct XWindow {
    Display* display = nullptr;
    ::Window window = 0;
};

// The X window of `window`; none (a null display) off X or for no window.
XWindow x_window_of(SDL_Window* window);

} // namespace sdl2host
#endif
