// The SDL host's windows, by the window system's surface number and by SDL's
// window number.
#pragma once

#include <map>
#include <vector>

#include "host/host.h"
#include "host/sdl2/window.h"

namespace sdl2host {

class Surfaces {
  public:
    Window* find(host::SurfaceId id);
    // The surface of SDL window `sdl_id`, or 0 for none of ours.
    host::SurfaceId of_sdl(Uint32 sdl_id) const;

    Window& add(host::SurfaceId id, Window window);
    void remove(host::SurfaceId id);

    // The window was shown or hidden: the latest shown is where keys go when
    // SDL names no window for them.
    void shown(host::SurfaceId id, bool visible);
    host::SurfaceId keyboard_fallback() const;
    // Every surface, shown or not.
    std::vector<host::SurfaceId> ids() const;
    // The surfaces shown, the latest last.
    const std::vector<host::SurfaceId>& shown_ids() const { return shown_order_; }

  private:
    std::map<host::SurfaceId, Window> windows_;
    std::vector<host::SurfaceId> shown_order_; // latest last
};

} // namespace sdl2host
