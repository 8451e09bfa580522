// What the desktop states of its scale, for the factor by which the host
// enlarges every pixel: GDK_SCALE and QT_SCALE_FACTOR from the environment,
// on X the resource Xft.dpi that the desktop's settings put on the display,
// and on Wayland the scale of the compositor's outputs.
#pragma once

#include "host/shared/scale.h"

namespace sdl2host {

// Before SDL_Init: starts reading what the X display states, so that it is
// read while SDL opens the display; the first desktop_scale() takes it.
void start_reading_desktop_scale();

// Once SDL's video is up: the statements of the environment and, on an X
// display, Xft.dpi, or on a Wayland one its outputs' scale. The texts point
// into the environment.
hostshared::DesktopScale desktop_scale();

} // namespace sdl2host
