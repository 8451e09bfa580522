// X errors that SDL's own workings cause and that do no harm.
#pragma once

namespace sdl2host {

// On an X display, SDL wakes its own wait by sending a message to one of its
// windows over a second connection to the server. Requests on two connections
// are not ordered, so the message can reach the server after that window has
// been destroyed over the first one, and the server answers with BadWindow,
// which would end the program when it is read. This lets that one error pass
// and leaves every other X error to the handler that was in place. A no-op on
// other displays.
void tolerate_wakeup_races();

} // namespace sdl2host
