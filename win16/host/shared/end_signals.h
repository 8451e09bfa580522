// The signals that end a program from outside (SIGTERM, SIGINT, SIGHUP),
// caught so that the program ends its session as when the desktop closes
// (the window system tells its windows first), and then ends as the signal
// would have ended it.
//
// The handler does nothing a handler may not: it keeps the signal's number
// and writes one byte into a pipe, whose other end a host or driver watches
// beside its own input, so that a signal that comes before it waits is seen
// as surely as one that comes while it waits.
#pragma once

namespace hostshared {

// Catches the three signals from now on. Returns the end of the pipe that
// becomes readable once one has come (-1 where none can be made, and then
// nothing is caught). Called once; later calls return the same end.
int catch_end_signals();

// Where one came, ends the process by it, as it would have ended uncaught.
// Returns only where none came.
void end_as_signalled();

} // namespace hostshared
