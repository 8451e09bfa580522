// The whole factor by which a host enlarges every pixel on a real display.
#pragma once

#include <optional>
#include <string>

#include "host/host.h"

namespace hostshared {

// The largest factor that `ZANDORIX_SCALE` may ask for.
constexpr int max_scale = 8;

// The factor that `text` asks for (ZANDORIX_SCALE, or a page's ?scale=): a
// whole number from 1 to max_scale, written plainly; nothing for any other
// text, and for none.
std::optional<int> requested_scale(const char* text);

// What the desktop states of its scale, each where it says something:
// GDK_SCALE and QT_SCALE_FACTOR (the environment's text), the X resource
// Xft.dpi (96 for 1), the Wayland output's scale.
struct DesktopScale {
    const char* gdk_scale = nullptr;
    const char* qt_scale_factor = nullptr;
    std::optional<float> xft_dpi;
    std::optional<int> output_scale;
};

// The factor the desktop states, the first of GDK_SCALE, QT_SCALE_FACTOR,
// Xft.dpi and the output's scale that states one, rounded to the nearest
// whole factor (halves up) from 1 to max_scale; nothing when none states a
// factor (a value that is no number, or none above 0).
std::optional<int> desktop_factor(const DesktopScale& desktop);

// The factor for a display of `display` screen pixels at `dpi` dots per inch
// (nothing when the display does not say). `requested` is the value of
// ZANDORIX_SCALE, or null: a whole number from 1 to max_scale is taken as it
// stands; anything else is ignored. Otherwise the factor the desktop states
// (`desktop`, see desktop_factor()), and without one, one screen pixel per
// pixel at the usual 96 dpi and a whole multiple of that on denser screens;
// without a dpi, a large display counts as a dense one. The desktop that the
// program sees stays at least 640 x 480.
int choose_scale(const char* requested, std::optional<int> desktop, std::optional<float> dpi,
                 host::Size display);

// The line that tells the user why `requested`, a value of ZANDORIX_SCALE,
// is not taken, naming the factors that are; empty when it is taken (or
// when there is none).
std::string scale_refusal(const char* requested);

// The factor to show on a display whose points are `density` device pixels
// a side, for `factor` device pixels a pixel: a pixel must be a whole number
// of points, so the factor is the whole multiple of `density` nearest to
// `factor` (halves up), at least `density`, and at most max_scale where such
// a multiple is there.
int factor_for_density(int factor, int density);

// The factor at which content of `content` pixels fits into `room` screen
// pixels: `scale` itself when it fits, else the largest whole factor below
// it that does, and 1 when none does.
int fitting_scale(int scale, host::Size content, host::Size room);

} // namespace hostshared
