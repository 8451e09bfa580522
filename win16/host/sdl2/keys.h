// SDL's keys as the virtual keys of the 16-bit system.
#pragma once

#include <SDL.h>

namespace sdl2host {

// The virtual-key code of `key`, or 0 for a key that the 16-bit system's
// keyboard has no code for.
unsigned virtual_key(SDL_Keycode key);

// host::Modifier flags for SDL's modifier state.
unsigned modifier_flags(Uint16 mod);

} // namespace sdl2host
