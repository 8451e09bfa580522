// Whether the desktop asks programs for their accessibility, as Qt decides
// it: the accessibility bus (org.a11y.Bus on the session bus, not started
// for the asking) says org.a11y.Status.IsEnabled or ScreenReaderEnabled.
// ZANDORIX_ACCESSIBILITY=1 turns it on and =0 off whatever the bus says.
// Without a session bus it is off: the bridge would have no bus to be on.
#pragma once

namespace sdl2host {

// Asks the session bus, waiting at most a second for its answer.
bool accessibility_wanted();

} // namespace sdl2host
