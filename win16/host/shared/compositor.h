// The desktop of a host without a window manager, which shows it itself:
// every shown surface over the desktop colour, in the stacking order that the
// window system gives.
//
// The host hands the compositor what host.h tells it of each surface (its
// place, whether it is shown or minimised, the pixels it presents, the
// stacking order) and nothing else, and asks it for the desktop's picture and
// for the surface that shows at a point. The compositor keeps a copy of each
// surface's pixels, since those that present passes are read only during the
// call. A surface that was never presented shows nothing.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "host/host.h"
#include "host/shared/blit.h"

namespace hostshared {

// The desktop colour of the 16-bit system's default scheme.
inline constexpr uint32_t desktop_colour = 0x008080;

class Compositor {
  public:
    // A new surface at `outer`, hidden, above every other until a stacking
    // order says otherwise. A surface of the same id is replaced.
    void create(host::SurfaceId id, host::Rect outer);
    void move(host::SurfaceId id, host::Rect outer);
    void show(host::SurfaceId id, bool visible);
    // A minimised surface shows nothing, shown or not; restored, it shows as it was.
    void minimize(host::SurfaceId id, bool minimized);
    void destroy(host::SurfaceId id);
    // Keeps the parts `changed` of the surface's pixels, in its own
    // coordinates: all of them when `changed` is empty or the pixels are not
    // the size they were.
    void present(host::SurfaceId id, host::Pixels pixels, std::span<const host::Rect> changed);
    // The surfaces, topmost first. Ids of no surface are passed over; the
    // surfaces it leaves out go below those it names, in the order they had.
    void restack(std::span<const host::SurfaceId> top_first);

    // Every surface, topmost first.
    const std::vector<host::SurfaceId>& stacking() const { return order_; }
    // The surface that desktop point (x, y) shows: the topmost shown one,
    // not minimised, whose place holds it; 0 where the desktop shows.
    host::SurfaceId surface_at(int x, int y) const;
    // Draws the part `area` of the desktop into `target`, the area's top-left
    // corner at the target's; what lies beyond either is left out.
    void draw(host::Rect area, TargetView target) const;
    // The desktop of `size`, row by row from its top-left corner.
    std::vector<uint32_t> picture(host::Size size) const;

  private:
    struct Surface {
        host::Rect outer;
        bool visible = false;
        bool minimized = false;
        host::Size size; // of the pixels kept
        std::vector<uint32_t> pixels;
        bool shows() const { return visible && !minimized; }
    };
    Surface* find(host::SurfaceId id);

    std::map<host::SurfaceId, Surface> surfaces_;
    std::vector<host::SurfaceId> order_; // topmost first
    // The pixels of the surface destroyed last, up to a size, for the next
    // surface made to take: a dialog opened and closed again and again (by a
    // bot, or the fuzzer) reuses one block instead of the allocator handing
    // the memory back to the system and asking for it again every time.
    static constexpr size_t max_spare_pixels = size_t(1) << 20;
    std::vector<uint32_t> spare_;
};

} // namespace hostshared
