// Drawing through a device context: logical coordinates in, each pixel kept
// to the context's clip region and its surface, what was drawn on a window
// marked for the host to show.
#pragma once

#include <cstdint>
#include <vector>

#include <windows.h>

#include "gdi/color.h"
#include "gdi/objects.h"
#include "gdi/region.h"

namespace gdi {

// Coordinates and extents are 16-bit values, as the system's ints are.
constexpr int word(int v) {
    return int16_t(uint16_t(unsigned(v)));
}

// The parts of the surface a context may draw on, in surface pixels.
std::vector<Box> clip_boxes(const DcObject& dc);

class Canvas {
  public:
    explicit Canvas(DcObject& dc);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int bits_pixel() const { return bits_pixel_; }
    // The pixel the surface holds for a colour of the program.
    uint32_t device(COLORREF color) const { return device_pixel(pixel_of(color), bits_pixel_); }

    // Draws nothing outside `logical` from now on.
    void restrict(const Box& logical);

    void fill(const Box& logical, uint32_t pixel);
    void plot(int x, int y, uint32_t pixel);

    // Calls f(pixel, x, y) for every pixel of `logical` that may be drawn,
    // with its logical coordinates; f changes the pixel in place.
    template <class F> void each(const Box& logical, F&& f) {
        for (const Box& clip : boxes_) {
            Box b = on_surface(logical).intersect(clip);
            if (b.empty()) continue;
            for (int y = b.top; y < b.bottom; ++y)
                for (int x = b.left; x < b.right; ++x)
                    f(surface_.at(x, y), x - origin_x_, y - origin_y_);
            touch(b);
        }
    }

    // Calls f(pixels, x, y, count) for every run of drawable pixels of
    // `logical`, row by row: `count` pixels from `pixels` on, the first at
    // logical (x, y).
    template <class F> void each_run(const Box& logical, F&& f) {
        for (const Box& clip : boxes_) {
            Box b = on_surface(logical).intersect(clip);
            if (b.empty()) continue;
            for (int y = b.top; y < b.bottom; ++y)
                f(&surface_.at(b.left, y), b.left - origin_x_, y - origin_y_, b.right - b.left);
            touch(b);
        }
    }

  private:
    Box on_surface(const Box& logical) const;
    void touch(const Box& b);

    Surface& surface_;
    int bits_pixel_;
    int origin_x_, origin_y_;
    std::vector<Box> boxes_;
    bool window_;
    Box touched_;
};

} // namespace gdi
