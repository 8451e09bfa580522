// A surface: the pixels of one top-level window (frame, caption and menu bar
// included), or of a memory bitmap. 0x00RRGGBB, row by row from the top.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/region.h"

namespace gdi {

struct Surface {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    // What was drawn since the host last took the pixels.
    Region dirty;

    Surface() = default;
    Surface(int w, int h, uint32_t fill = 0) { resize(w, h, fill); }
    void resize(int w, int h, uint32_t fill = 0) {
        width = w;
        height = h;
        pixels.assign(size_t(w) * size_t(h), fill);
        dirty = Region(Box{0, 0, w, h});
    }
    uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    uint32_t& at(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

} // namespace gdi
