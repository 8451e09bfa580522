// The program's identity (sdl2.h) given to SDL and to each window.
#pragma once

#include <SDL.h>

namespace sdl2host {

// Before SDL_Init: the Wayland app_id that SDL gives every window is the
// desktop entry's id (unless SDL_VIDEO_WAYLAND_WMCLASS names another).
void identity_before_init();

// For a window not yet shown, on X: WM_CLASS, _GTK_APPLICATION_ID and
// _KDE_NET_WM_DESKTOP_FILE. A no-op without an identity, and off X.
void name_window(SDL_Window* window);

} // namespace sdl2host
