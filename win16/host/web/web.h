// The web host's own calls, beside host.h: what the page's program calls
// around its run.
#pragma once

#include <cstdint>

namespace webhost {

// Makes the program's directory the current one, with the files that the
// browser's storage holds for the page read in, and returns once they are;
// false where the browser keeps none or they could not be read (the files
// then last for the visit).
bool open_files();

// Writes the files the program wrote through to the browser's storage now,
// returns once they are there (or have failed, which the page tells the
// player), and lets other tabs at the stored files again.
void store_files();

// The run ended with `status`: the page says so in place of the desktop.
void ended(int status);

} // namespace webhost
