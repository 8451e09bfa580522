// The whole factor by which the SDL host enlarges every pixel.
#pragma once

#include <optional>

#include "host/host.h"

namespace sdl2host {

// The largest factor that `ZANDORIX_SCALE` may ask for.
constexpr int max_scale = 8;

// The factor for a display of `display` screen pixels at `dpi` dots per inch
// (nothing when the display does not say). `requested` is the value of
// ZANDORIX_SCALE, or null: a whole number from 1 to max_scale is taken as it
// stands; anything else is ignored. Otherwise one screen pixel per pixel at
// the usual 96 dpi and a whole multiple of that on denser screens; without a
// dpi, a large display counts as a dense one. The desktop that the program
// sees stays at least 640 x 480.
int choose_scale(const char* requested, std::optional<float> dpi, host::Size display);

} // namespace sdl2host
