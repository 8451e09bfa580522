// Waiting for SDL's next event.
//
// SDL_WaitEventTimeout on X, while it waits, has SDL send itself a wake-up
// message through the X server for each event it takes in: a second wake-up
// for every move of the pointer or press of a key. On X the host therefore
// waits on the display's connection itself and takes what came with
// SDL_PollEvent, which sends nothing. Elsewhere SDL waits.
#pragma once

#include <SDL.h>

namespace sdl2host {

// The next SDL event into `event`, waiting for it up to `timeout_ms` (for
// ever when negative) on the display of `window` (any of the program's
// windows, or none); 0 once the time has passed, or when the display failed
// while waiting for ever.
int wait_sdl_event(SDL_Event* event, int timeout_ms, SDL_Window* window);

// Wakes wait_sdl_event from another thread once that thread has pushed an
// event into SDL's queue: SDL_PushEvent alone does not wake a wait on the
// display's connection. Safe from any thread.
void wake_sdl_wait();

} // namespace sdl2host
