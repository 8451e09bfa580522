// Which of SDL's events reach its queue.
//
// While the host waits in SDL, an event that SDL queues makes it wake the
// wait with a message of its own to one of its windows. With X's events
// enabled as system events (the host reads keys and focus changes from
// them), every X event is queued as one, that wake-up message included: the
// message queued while the host waits sends another, and the two chase each
// other for as long as they keep meeting the wait, a thousand wake-ups a
// second for a key held down. So only the events that the host reads are let
// into the queue; the rest SDL has handled already and are dropped there.
#pragma once

#include <SDL.h>

namespace sdl2host {

// Whether the host reads `event`. `keys_from_x` tells that the host takes
// keys and typed text from X's own events (and SDL's text events are unused).
bool host_reads(const SDL_Event& event, bool keys_from_x);

// Keeps every event that the host does not read out of SDL's queue, from now on.
void keep_unread_events_out(bool keys_from_x);

} // namespace sdl2host
