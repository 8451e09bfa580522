/*
 * Derives the page's title and the canvas factor from the surface map it is handed, and keeps no
 * state of its own between calls.
 */
#include "host/web/surfaces.h"

#include <algorithm>
#include <cmath>

#include "host/shared/scale.h"
#include "host/shared/text.h"

namespace webhost {

std::optional<std::string> page_title(const Surfaces& surfaces,
                                      std::span<const host::SurfaceId> top_first) {
    for (host::SurfaceId id : top_first) {
        auto it = surfaces.find(id);
        if (it == surfaces.end() || !it->second.shows() || it->second.frame.popup_menu) continue;
        std::string title = hostshared::cp1252_to_utf8(it->second.title);
        // For a title of blanks alone, find_last_not_of gives npos, and npos + 1 wraps to 0: the
        // whole string goes, and the answer is an empty title, not nullopt.
        title.erase(title.find_last_not_of(' ') + 1);
        return title;
    }
    return std::nullopt;
}

std::optional<host::Size> main_window_size(const Surfaces& surfaces) {
    std::optional<host::Size> largest;
    for (const auto& [id, s] : surfaces) {
        if (s.owner || s.frame.dialog || s.frame.popup_menu) continue;
        if (!largest) largest = host::Size{};
        // Width and height grow apart: windows of 300x200 and 200x400 give 300x400, which has room
        // for either.
        largest->width = std::max(largest->width, s.outer.width);
        largest->height = std::max(largest->height, s.outer.height);
    }
    return largest;
}

int page_factor(std::optional<int> requested, double device_pixel_ratio,
                std::optional<host::Size> main, host::Size device) {
    // An infinite or NaN ratio counts as 1, since lround has no defined result for it.
    int factor =
        requested ? *requested
                  : std::max(1, int(std::lround(
                                    std::isfinite(device_pixel_ratio) ? device_pixel_ratio : 1.0)));
    factor = std::clamp(factor, 1, hostshared::max_scale);
    if (!main) return factor;
    return hostshared::fitting_scale(factor, *main, device);
}

} // namespace webhost
