// The desktop of a host without a window manager, which shows it itself:
// every shown surface over the desktop colour, in the stacking order that the
// window system gives.
//
// The host hands the compositor what host.h tells it of each surface (its
// place, whether it is shown or minimised, the pixels it presents, the
// stacking order, its icon and icon title) and nothing else, and asks it for
// the desktop's picture and for the surface that shows at a point. The
// compositor keeps a copy of each surface's pixels, since those that present
// passes are read only during the call. A surface that was never presented
// shows nothing.
//
// A minimised surface that is shown is drawn as the 16-bit system drew a
// minimised window: its icon in a row along the bottom of the desktop, one
// slot of icon_spacing pixels each in the order they were minimised, its
// icon title centred under it (kept from going past the desktop's left
// edge); below every window.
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

// The width of an icon's slot along the bottom of the desktop, and how far
// the icon's top lies above the desktop's bottom (the icon, two pixels, a
// title of the system font's height, and six pixels below it).
inline constexpr int icon_spacing = 75;
inline constexpr int icon_row_height = 56;
inline constexpr int icon_title_gap = 2;

class Compositor {
  public:
    // A new surface at `outer`, hidden, above every other until a stacking
    // order says otherwise. A surface of the same id is replaced.
    void create(host::SurfaceId id, host::Rect outer);
    void move(host::SurfaceId id, host::Rect outer);
    void show(host::SurfaceId id, bool visible);
    // A minimised surface shows its icon and title instead, when it is
    // shown; restored, it shows as it was.
    void minimize(host::SurfaceId id, bool minimized);
    // The pictures a minimised surface shows (0xAARRGGBB; alpha 0 is clear).
    void set_icon(host::SurfaceId id, host::Pixels icon);
    void set_icon_title(host::SurfaceId id, host::Pixels title);
    // The desktop's size, along whose bottom the icons lie.
    void set_desktop(host::Size size) { desktop_ = size; }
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
    // The minimised surface whose icon or icon title holds desktop point
    // (x, y); 0 where none does.
    host::SurfaceId icon_at(int x, int y) const;
    // Where the icon and the title of minimised surface `id` lie on the
    // desktop; empty rectangles where it shows none.
    struct IconPlace {
        host::Rect icon, title;
    };
    IconPlace icon_place(host::SurfaceId id) const;
    // Draws the part `area` of the desktop into `target`, the area's top-left
    // corner at the target's; what lies beyond either is left out.
    void draw(host::Rect area, TargetView target) const;
    // The desktop of `size`, row by row from its top-left corner.
    std::vector<uint32_t> picture(host::Size size) const;

  private:
    struct Picture {
        host::Size size;
        std::vector<uint32_t> argb;
        void take(host::Pixels from);
    };
    struct Surface {
        host::Rect outer;
        bool visible = false;
        bool minimized = false;
        host::Size size; // of the pixels kept
        std::vector<uint32_t> pixels;
        Picture icon, title;
        bool shows() const { return visible && !minimized; }
    };
    Surface* find(host::SurfaceId id);
    void draw_icons(host::Rect area, TargetView target) const;

    host::Size desktop_;
    std::vector<host::SurfaceId> iconic_; // minimised surfaces, in the order they were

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
