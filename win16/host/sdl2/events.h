// SDL's events as the host events of the window system.
#pragma once

#include <SDL.h>

#include <deque>

#include "host/host.h"
#include "host/sdl2/surfaces.h"

namespace sdl2host {

// Appends to `out` what `event` means to the window system: nothing for
// events it has no use for (or that only echo its own requests), several
// for text of several characters. Exposed windows are drawn again here.
void translate(const SDL_Event& event, Surfaces& surfaces, std::deque<host::Event>& out);

} // namespace sdl2host
