// SDL connects to the session's message bus while it starts (the game uses
// it for nothing; an input method reached over D-Bus would). With no bus
// named in the environment and none at the user's usual socket, libdbus would
// run dbus-launch to find or start one for the X display: a process started
// and waited for before the first window, and possibly a bus daemon left
// running. Around SDL_Init the environment then names a bus that is not there,
// and SDL goes on without one, as it does when dbus-launch finds none.
#pragma once

namespace sdl2host {

// Whether a session bus is named in the environment or stands at the user's
// usual socket: where libdbus finds one without launching one.
bool session_bus_known();

void forgo_bus_autolaunch();
void end_bus_autolaunch_refusal();

} // namespace sdl2host
