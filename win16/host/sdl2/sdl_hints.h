// The hints the host gives SDL before it opens the video subsystem: what the
// windowed game asks of SDL, and what a program measured against it (the
// floor of bench/startup) asks too.
#pragma once

namespace sdl2host {

void set_sdl_hints();

} // namespace sdl2host
