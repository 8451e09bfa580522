// The web host's own calls, beside host.h: what the page's program calls
// around its run.
#pragma once

#include <cstdint>

namespace webhost {

// Makes the program's directory the current one, with the files that the
// browser's storage holds for the page read in, and returns once they are;
// false where the browser keeps none (the files last for the visit).
bool open_files();

// Writes the program's files through to the browser's storage now, and
// returns once they are there; false where the browser keeps none for the
// page (they last for the visit) or the write failed.
bool store_files();

// The run ended with `status`: the page says so in place of the desktop.
void ended(int status);

} // namespace webhost
