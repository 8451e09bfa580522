// The signals that end a program (hostshared/end_signals.h) end the SDL
// host's session: the desktop seems to close.
#pragma once

namespace sdl2host {

// From now on, SIGTERM, SIGINT or SIGHUP puts SDL_QUIT into SDL's queue,
// and wakes the host wherever it waits. A thread of its own waits for the
// signal's byte and pushes the event, since a handler may do neither.
void quit_on_end_signals();

} // namespace sdl2host
