// A window's icon at the sizes a desktop asks for: the icon enlarged by whole
// factors (each pixel a square), so that it stays sharp in a title bar, a
// task bar and a window switcher alike.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/host.h"

namespace sdl2host {

// The factors by which the icon is offered: 32 x 32 gives 32, 64 and 128.
inline constexpr int icon_factors[] = {1, 2, 4};

// `icon` (0xAARRGGBB) enlarged by `factor`, row by row.
std::vector<uint32_t> enlarged_icon(host::Pixels icon, int factor);

// The value of an X window's _NET_WM_ICON: for each factor, the width, the
// height and the pixels of the icon enlarged by it. Empty for no icon.
std::vector<unsigned long> net_wm_icon(host::Pixels icon, std::span<const int> factors);

} // namespace sdl2host
