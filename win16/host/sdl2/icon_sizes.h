// A window's icon at the sizes a desktop asks for: 16 and 24 pixels for
// menus, panels and title bars, 32 to 128 for task bars and window switchers.
// Each size is a drawing made for it where the program has one (a small
// icon drawn pixel by pixel reads better than a large one shrunk), and
// otherwise the window's icon resized without smoothing: by whole factors
// every pixel becomes a square, so that it stays sharp.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/host.h"

namespace sdl2host {

// The sides, in pixels, at which a window's icon is offered.
inline constexpr int icon_sides[] = {16, 24, 32, 48, 64, 128};

// `icon` (0xAARRGGBB) enlarged by `factor`, row by row.
std::vector<uint32_t> enlarged_icon(host::Pixels icon, int factor);

// `icon` at `side` x `side`: the one of `drawings` that is that size, or
// else every pixel of the result takes the nearest pixel of the icon.
std::vector<uint32_t> icon_at(host::Pixels icon, int side, std::span<const host::Pixels> drawings);

// The value of an X window's _NET_WM_ICON: for each side, the width, the
// height and the pixels of the icon at that side. Empty for no icon.
std::vector<unsigned long> net_wm_icon(host::Pixels icon, std::span<const int> sides,
                                       std::span<const host::Pixels> drawings = {});

// The drawings given to add_icon_drawing() (sdl2.h), copied there, for the
// icon with the pixels of `icon`: each is shown for every window whose icon
// it is, at the drawing's size.
std::vector<host::Pixels> icon_drawings(host::Pixels icon);

} // namespace sdl2host
