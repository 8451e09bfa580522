#include "host/shared/blit.h"

#include <algorithm>
#include <cstring>

namespace hostshared {

void blit_scaled(SourceView source, host::Rect area, int scale, TargetView target) {
    // The part of `area` that lies in the source and lands in the target.
    int x0 = std::max(0, area.x), y0 = std::max(0, area.y);
    int x1 = std::min({area.x + area.width, source.width, (target.width + scale - 1) / scale});
    int y1 = std::min({area.y + area.height, source.height, (target.height + scale - 1) / scale});
    if (x0 >= x1 || y0 >= y1) return;
    int tx0 = x0 * scale;
    int tx1 = std::min(x1 * scale, target.width);
    for (int y = y0; y < y1; ++y) {
        const uint32_t* from = source.data + size_t(y) * size_t(source.stride);
        uint32_t* row = target.data + size_t(y * scale) * size_t(target.stride);
        // Each source pixel written `scale` times over, with no division and
        // no call for each pixel of the target: a build for size (the
        // browser's) keeps the library's small helpers as calls.
        uint32_t* out = row + tx0;
        uint32_t* const end = row + tx1;
        if (scale == 1) {
            std::memcpy(out, from + x0, size_t(end - out) * sizeof(uint32_t));
        } else {
            for (const uint32_t* in = from + x0; out < end; ++in)
                for (int k = 0; k < scale && out < end; ++k)
                    *out++ = *in;
        }
        int rows = std::min(scale, target.height - y * scale);
        for (int k = 1; k < rows; ++k)
            std::memcpy(row + size_t(k) * size_t(target.stride) + tx0, row + tx0,
                        size_t(tx1 - tx0) * sizeof(uint32_t));
    }
}

void copy_block(SourceView source, host::Rect area, TargetView target, int x, int y) {
    // Source pixel (sx, sy) lands at (sx + dx, sy + dy) of the target.
    int dx = x - area.x, dy = y - area.y;
    // A negative destination skips source pixels: with area.x = 0 and x = -3, dx is -3 and copying
    // starts at column 3.
    int x0 = std::max({0, area.x, -dx}), y0 = std::max({0, area.y, -dy});
    int x1 = std::min({area.x + area.width, source.width, target.width - dx});
    int y1 = std::min({area.y + area.height, source.height, target.height - dy});
    if (x0 >= x1 || y0 >= y1) return;
    for (int sy = y0; sy < y1; ++sy)
        std::memcpy(target.data + size_t(sy + dy) * size_t(target.stride) + size_t(x0 + dx),
                    source.data + size_t(sy) * size_t(source.stride) + size_t(x0),
                    size_t(x1 - x0) * sizeof(uint32_t));
}

} // namespace hostshared
