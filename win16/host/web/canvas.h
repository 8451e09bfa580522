// The page's canvas: the desktop enlarged by a whole factor into the
// canvas's backing store, in device pixels, kept as the bytes that the
// browser's ImageData takes (red, green, blue, alpha).
//
// The desktop is the backing store's size divided by the factor, rounded
// down; what is left at the right and bottom, a strip narrower than one
// factor, stays the desktop colour. Each program pixel becomes a square of
// factor x factor device pixels, so that the browser never resamples.
//
// Parts of the desktop that changed are marked as damaged and drawn from
// the compositor when the canvas is next rendered, which says which device
// rectangles then differ from what the page shows.
#pragma once

#include <cstdint>
#include <vector>

#include "host/host.h"
#include "host/shared/compositor.h"

namespace webhost {

class Canvas {
  public:
    // A backing store of `device` pixels at `factor` (at least 1). The whole
    // of it is drawn anew at the next render.
    void configure(host::Size device, int factor);

    host::Size device() const { return device_; }
    int factor() const { return factor_; }
    // The desktop in program pixels.
    host::Size desktop() const { return {device_.width / factor_, device_.height / factor_}; }

    // Marks `area` of the desktop (program pixels) as changed.
    void damage(host::Rect area);
    // Marks the whole desktop as changed.
    void damage_all();

    // Draws every damaged part from `desktop` and returns the rectangles of
    // the backing store (device pixels) that changed, none overlapping
    // another and each inside it; the page puts them on the canvas.
    std::vector<host::Rect> render(const hostshared::Compositor& desktop);

    // The backing store, device().width x device().height pixels of four
    // bytes each, row by row.
    const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(store_.data()); }

    // The desktop point under device pixel (x, y) of the backing store.
    struct Point {
        int x = 0, y = 0;
    };
    Point to_desktop(double x, double y) const;

  private:
    // Damage is kept as separate rectangles while there are few; past that,
    // as the one rectangle around them all.
    static constexpr size_t max_damage = 16;
    void add_damage(host::Rect area);

    host::Size device_;
    int factor_ = 1;
    std::vector<uint32_t> store_;    // RGBA bytes, one pixel a word
    std::vector<host::Rect> damage_; // desktop pixels, inside the desktop
    bool whole_ = false;             // the whole store is to be put
    std::vector<uint32_t> scratch_;  // one damaged part, in program pixels
};

// A 0x00RRGGBB pixel as the word whose bytes in memory are red, green, blue
// and an opaque alpha. Inline: it is applied to every pixel put on the canvas.
constexpr uint32_t rgba_word(uint32_t pixel) {
    uint32_t r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    return 0xFF000000u | (b << 16) | (g << 8) | r;
}

} // namespace webhost
