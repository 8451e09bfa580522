/*
 * Works out the page's title, scale factor and canvas shift from the surface map and stacking
 * order that callers pass in, keeping no state between calls. The title follows the active
 * surface, and the factor follows from the room the windows need.
 */
#include "host/web/surfaces.h"

#include <algorithm>

#include "host/shared/scale.h"
#include "host/shared/text.h"

namespace webhost {

std::optional<host::SurfaceId> active_surface(const Surfaces& surfaces,
                                              std::span<const host::SurfaceId> top_first) {
    for (host::SurfaceId id : top_first) {
        // An id that the map lacks is passed over.
        auto it = surfaces.find(id);
        if (it != surfaces.end() && it->second.shows() && !it->second.frame.popup_menu) return id;
    }
    return std::nullopt;
}

std::optional<std::string> page_title(const Surfaces& surfaces,
                                      std::span<const host::SurfaceId> top_first) {
    auto active = active_surface(surfaces, top_first);
    if (!active) return std::nullopt;
    std::string title = hostshared::cp1252_to_utf8(surfaces.at(*active).title);
    // For an empty or all-blank title the search gives npos, and npos + 1 wraps to 0, so
    // everything is erased.
    title.erase(title.find_last_not_of(' ') + 1);
    return title;
}

host::Size room_needed(const Surfaces& surfaces) {
    host::Size room;
    auto needs = [&room](int width, int height) {
        room.width = std::max(room.width, width);
        room.height = std::max(room.height, height);
    };
    for (const auto& [id, s] : surfaces) {
        if (s.frame.popup_menu) continue;
        if (!s.owner && !s.frame.dialog)
            needs(desktop_margin + s.outer.width, desktop_margin + s.outer.height);
        else if (s.shows())
            needs(s.outer.width, s.outer.height);
    }
    return room;
}

int page_factor(std::optional<int> requested, const Surfaces& surfaces, host::Size device) {
    // A request of 0 or less counts as 1.
    int most = std::clamp(requested.value_or(hostshared::max_scale), 1, hostshared::max_scale);
    return hostshared::fitting_scale(most, room_needed(surfaces), device);
}

int seen_shift(host::Rect window, int factor, SeenRows seen) {
    int top = window.y * factor, bottom = (window.y + window.height) * factor;
    int seen_bottom = seen.top + seen.height;
    if (top < seen.top || bottom - top > seen.height) return top - seen.top;
    // At factor 2, y 100 and height 50 span rows 200 to 300; with rows 0 to 240 seen, the shift is
    // 60.
    return std::max(0, bottom - seen_bottom);
}

} // namespace webhost
