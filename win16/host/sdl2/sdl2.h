// What a program that runs on the SDL host asks of it beyond host.h.
#pragma once

#include <optional>
#include <string>

#include "host/host.h"

namespace sdl2host {

// How the desktop knows the program's windows: the name and class of
// WM_CLASS on X (the class capitalised, as desktops show it), and the id
// of its desktop entry (foo.desktop has the id foo), which is the Wayland
// app_id and what X desktops that read _GTK_APPLICATION_ID or
// _KDE_NET_WM_DESKTOP_FILE match. Given before open_display(); without it
// SDL names the windows after the executable.
struct Identity {
    std::string name, class_name, desktop_id;
};
void set_identity(const Identity& identity);
const std::optional<Identity>& identity();

// A drawing of the icon `icon` made for its own size, shown in place of the
// icon resized at that size (see icon_sizes.h).
void add_icon_drawing(host::Pixels icon, host::Pixels drawing);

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
