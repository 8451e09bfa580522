/*
 * Enlarges an icon by repeating its pixels and packs the enlarged copies, each behind its own
 * width and height, into one array of longs; a factor that gives no pixels adds no entry.
 */
#include "host/sdl2/icon_sizes.h"

namespace sdl2host {

std::vector<uint32_t> enlarged_icon(host::Pixels icon, int factor) {
    if (!icon.data || icon.width <= 0 || icon.height <= 0 || factor < 1) return {};
    const size_t w = size_t(icon.width) * size_t(factor);
    std::vector<uint32_t> out(w * size_t(icon.height) * size_t(factor));
    for (size_t y = 0; y < out.size() / w; ++y)
        for (size_t x = 0; x < w; ++x)
            out[y * w + x] =
                icon.data[(y / size_t(factor)) * size_t(icon.width) + x / size_t(factor)];
    return out;
}

std::vector<unsigned long> net_wm_icon(host::Pixels icon, std::span<const int> factors) {
    std::vector<unsigned long> value;
    for (int f : factors) {
        std::vector<uint32_t> pixels = enlarged_icon(icon, f);
        if (pixels.empty()) continue;
        value.push_back(static_cast<unsigned long>(icon.width * f));
        value.push_back(static_cast<unsigned long>(icon.height * f));
        // One pixel fills one unsigned long, even where that is 64 bits wide: Xlib takes 32-bit
        // property data as longs.
        value.insert(value.end(), pixels.begin(), pixels.end());
    }
    return value;
}

} // namespace sdl2host
