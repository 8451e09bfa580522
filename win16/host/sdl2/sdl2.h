// What a program that runs on the SDL host asks of it beyond host.h.
#pragma once

#include <optional>
#include <string>

namespace sdl2host {

// Opens the display and sets the host up (the first call of host.h does
// this too). Returns why it failed, in words for the user, or nothing: there
// is no display when neither DISPLAY nor WAYLAND_DISPLAY names one, or when
// SDL could only open a driver that shows nothing. A host that cannot open
// its display cannot go on: a later host call then ends the process with
// status 1.
std::optional<std::string> open_display();

// The factor by which every pixel is enlarged on the screen.
int scale();

// Closes every window, for a program that ends normally; the display's
// connections end with the process. (A process that ends otherwise leaves
// the windows to the system too: the display may be gone.) No host call may
// follow.
void close_display();

} // namespace sdl2host
