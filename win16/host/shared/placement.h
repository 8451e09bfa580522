// Keeping windows on a desktop that has no window manager to do it: when the
// desktop becomes smaller (a page's viewport or factor changed), a window it
// leaves partly beyond its edges is moved back onto it, as the 16-bit system
// moved a dialog onto the screen.
#pragma once

#include <optional>

#include "host/host.h"

namespace hostshared {

// Where a window of `outer` goes on a desktop of `desktop`: moved as little
// as it takes to lie wholly on it, or, larger than the desktop, with its
// top-left corner at the desktop's so that its caption can be reached;
// nothing where it stays where it is.
std::optional<host::Rect> onto_desktop(host::Rect outer, host::Size desktop);

} // namespace hostshared
