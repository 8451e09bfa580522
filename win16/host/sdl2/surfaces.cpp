/*
 * Keeps windows in a map by surface id, and the ids of the shown ones in a separate list, latest
 * last.
 */
#include "host/sdl2/surfaces.h"

#include <algorithm>

namespace sdl2host {

Window* Surfaces::find(host::SurfaceId id) {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second;
}

host::SurfaceId Surfaces::of_sdl(Uint32 sdl_id) const {
    // A window not yet made also reports 0, so a search for 0 could match it.
    if (sdl_id == 0) return 0;
    for (const auto& [id, window] : windows_)
        if (window.sdl_id() == sdl_id) return id;
    return 0;
}

Window& Surfaces::add(host::SurfaceId id, Window window) {
    // emplace would leave an existing entry in place.
    remove(id);
    return windows_.emplace(id, std::move(window)).first->second;
}

void Surfaces::remove(host::SurfaceId id) {
    shown(id, false);
    windows_.erase(id);
}

void Surfaces::shown(host::SurfaceId id, bool visible) {
    // Erasing first keeps an id listed once and moves a reshown one to the end.
    std::erase(shown_order_, id);
    if (visible) shown_order_.push_back(id);
}

std::vector<host::SurfaceId> Surfaces::ids() const {
    std::vector<host::SurfaceId> out;
    for (const auto& [id, window] : windows_)
        out.push_back(id);
    return out;
}

host::SurfaceId Surfaces::keyboard_fallback() const {
    return shown_order_.empty() ? 0 : shown_order_.back();
}

} // namespace sdl2host
