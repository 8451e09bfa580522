// X errors that come of windows going away and that do no harm.
#pragma once

#include <SDL.h>

namespace sdl2host {

// Requests about a window can reach the X server after the window is gone:
// SDL wakes its own wait by sending a message to one of its windows over a
// second connection, whose requests are not ordered with the first's; keys
// already queued for a window that the program has just destroyed are read
// after it; and another client may destroy one of the program's windows at
// any moment. The server answers each such request with an error, which
// would end the program when it is read. From this call on, these errors
// pass: BadWindow and BadDrawable about a window the program made (see
// own_window()), BadWindow of a message sent, and BadMatch of giving the
// keyboard focus to a window that is no longer shown. Every other X error
// goes to the handler that was in place. A no-op on other displays.
void tolerate_vanished_windows();

// `window` is the program's: errors about it are among those that pass.
void own_window(SDL_Window* window);

} // namespace sdl2host
