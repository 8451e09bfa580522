// What the web host knows of each surface besides its pixels (which the
// compositor keeps), and what the page takes from that: its title and the
// size of the windows that decide the factor.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>

#include "host/host.h"

namespace webhost {

struct SurfaceInfo {
    host::Rect outer;
    host::SurfaceId owner = 0;
    host::Frame frame;
    std::string title; // Windows-1252, as the window system gives it
    bool visible = false;
    bool minimized = false;
    bool shows() const { return visible && !minimized; }
};

using Surfaces = std::map<host::SurfaceId, SurfaceInfo>;

// The page's title: the caption of the active top-level window, which is
// the topmost shown surface that can be active (a menu never is), as UTF-8
// with trailing blanks trimmed; nothing while no such surface shows.
std::optional<std::string> page_title(const Surfaces& surfaces,
                                      std::span<const host::SurfaceId> top_first);

// The outer size that the factor must leave room for: the largest of the
// application's own windows (those with no owner, neither dialogs nor
// menus), shown or not yet shown; nothing while there is none.
std::optional<host::Size> main_window_size(const Surfaces& surfaces);

// The factor of a viewport of `device` pixels at `device_pixel_ratio`:
// `requested` (?scale=) when given, else the ratio rounded (at least 1);
// lowered while a main window of `main` outer pixels would not fit the
// desktop it leaves.
int page_factor(std::optional<int> requested, double device_pixel_ratio,
                std::optional<host::Size> main, host::Size device);

} // namespace webhost
