// The SDL host's bridge to the desktop's assistive technology (AT-SPI):
// the window system's accessibility model mirrored as ATK objects that the
// ATK bridge puts on the accessibility bus, where a screen reader (Orca)
// reads them and clicks them. Built where ATK's bridge is found (the
// bridge itself in a module of its own, atspi_module.h); elsewhere these
// answer that nobody takes the model.
#pragma once

#include <SDL.h>

#include <deque>
#include <string_view>

#include "host/host.h"
#include "host/sdl2/surfaces.h"

namespace sdl2host {

// host::access_changed: whether the model is wanted. It is while the bridge
// runs, and until the program has found whether accessibility is on (the
// models given meanwhile are kept for the bridge); no longer once it is off.
bool access_bridge_wants_model();

// host::access_model: a model for the bridge, its texts in Windows-1252, at
// `scale` screen pixels a program pixel.
void access_bridge_take(std::string_view json, int scale);

// Once the first window is painted: finds whether accessibility is on, and
// starts the bridge where it is. Later calls do nothing.
void start_access_bridge();

// Turns a click that the bridge asked for into the input of the surface it
// lands on; false for every other event.
bool access_bridge_input(const SDL_Event& event, Surfaces& surfaces, std::deque<host::Event>& out);

} // namespace sdl2host
