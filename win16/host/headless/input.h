// Input made up on the headless host, as a person and a window manager give
// it: the one place where the driver and the tests build host events.
//
// Each call queues events (headless::push_event) for the program to take in
// order when it next waits; none runs the program. Points are on the desktop:
// an event reaches its surface at that point of it, as the surface lies when
// the event is queued (where the window system last moved it). A surface the
// host does not know (0, say) gets the point as it is, and the window system
// drops what is for no window of its own.
//
// Keys go to the surface that has the keyboard; the window system sends them
// on to its focus. `vk` is a virtual-key code of the 16-bit system,
// `modifiers` the host::Modifier bits held with it.
#pragma once

#include <string_view>

#include "host/host.h"

namespace headless::input {

struct Point {
    int x = 0, y = 0;
};

// The left button pressed at `at`, and released there.
void press(host::SurfaceId surface, Point at);
void release(host::SurfaceId surface, Point at);
// `clicks` presses and releases in a row: 2 is a double click.
void click(host::SurfaceId surface, Point at, int clicks = 1);
// The pointer moved to `to`, with `buttons` held (bit 0 the left button,
// bit 1 the right one).
void move(host::SurfaceId surface, Point to, unsigned buttons);
// Pressed at `from`, moved to `to` with the button held, released there.
void drag(host::SurfaceId surface, Point from, Point to);
// The wheel turned `notches` (positive away from the user), pointer at `at`.
void wheel(host::SurfaceId surface, Point at, int notches);

void key_down(host::SurfaceId surface, unsigned vk, unsigned modifiers = 0);
void key_up(host::SurfaceId surface, unsigned vk, unsigned modifiers = 0);
// A key pressed and released, typing nothing.
void key(host::SurfaceId surface, unsigned vk, unsigned modifiers = 0);
// A character alone (Windows-1252), as an input method gives it with no key.
void character(host::SurfaceId surface, unsigned char ch, unsigned modifiers = 0);
// A character as a keyboard types it: its key pressed, the character, the
// key released. Letters, digits and the space have a key of their own; any
// other character comes alone.
void type(host::SurfaceId surface, unsigned char ch, unsigned modifiers = 0);
// Each character of `text` typed in turn.
void type(host::SurfaceId surface, std::string_view text);

// The window manager asks to close, minimise or restore the surface, or
// makes it the active one (host::Event::Kind Close, Minimize, Restore,
// Activate); the event carries the surface's place.
void window_action(host::SurfaceId surface, host::Event::Kind action);
// The user dragged the surface's frame to `outer`, in desktop coordinates.
void resize(host::SurfaceId surface, host::Rect outer);

} // namespace headless::input
