/*
 * Resizes icons by nearest pixel and packs them into one property value, preferring pictures
 * registered for the same icon. add_icon_drawing() copies an icon and a drawing into a list shared
 * by the whole process; icon_drawings() finds them again by comparing pixels, not pointers. Its
 * result suits icon_at() and net_wm_icon(), which use a drawing of exactly the wanted size before
 * they resize.
 */
#include "host/sdl2/icon_sizes.h"

#include <algorithm>

#include "host/sdl2/sdl2.h"

namespace sdl2host {

namespace {

bool valid(host::Pixels p) {
    return p.data && p.width > 0 && p.height > 0;
}

size_t area(host::Pixels p) {
    return size_t(p.width) * size_t(p.height);
}

struct Drawing {
    std::vector<uint32_t> icon, drawing;
    host::Size icon_size, drawing_size;
};

std::vector<Drawing>& drawings() {
    static std::vector<Drawing> all;
    return all;
}

// The sizes must match too: a 2 x 8 and a 4 x 4 icon can hold the same 16 pixels in a row.
bool same(host::Pixels p, const std::vector<uint32_t>& pixels, host::Size size) {
    return p.width == size.width && p.height == size.height &&
           std::equal(p.data, p.data + area(p), pixels.begin(), pixels.end());
}

} // namespace

std::vector<uint32_t> enlarged_icon(host::Pixels icon, int factor) {
    if (!valid(icon) || factor < 1) return {};
    const size_t w = size_t(icon.width) * size_t(factor);
    std::vector<uint32_t> out(w * size_t(icon.height) * size_t(factor));
    // The check above keeps w from being zero here. With factor 3, output columns 0 to 2 read icon
    // column 0, and columns 3 to 5 read column 1.
    for (size_t y = 0; y < out.size() / w; ++y)
        for (size_t x = 0; x < w; ++x)
            out[y * w + x] =
                icon.data[(y / size_t(factor)) * size_t(icon.width) + x / size_t(factor)];
    return out;
}

std::vector<uint32_t> icon_at(host::Pixels icon, int side, std::span<const host::Pixels> drawings) {
    for (host::Pixels d : drawings)
        if (valid(d) && d.width == side && d.height == side) return {d.data, d.data + area(d)};
    if (!valid(icon) || side < 1) return {};
    const size_t s = size_t(side);
    std::vector<uint32_t> out(s * s);
    // Multiplying before dividing keeps the ratio exact in whole numbers and the index inside the
    // icon: for an icon 32 wide at side 48, x = 47 reads column 47 * 32 / 48 = 31.
    for (size_t y = 0; y < s; ++y)
        for (size_t x = 0; x < s; ++x)
            out[y * s + x] = icon.data[(y * size_t(icon.height) / s) * size_t(icon.width) +
                                       x * size_t(icon.width) / s];
    return out;
}

std::vector<unsigned long> net_wm_icon(host::Pixels icon, std::span<const int> sides,
                                       std::span<const host::Pixels> drawings) {
    std::vector<unsigned long> value;
    if (!valid(icon)) return value;
    for (int side : sides) {
        std::vector<uint32_t> pixels = icon_at(icon, side, drawings);
        // A side without pixels gets no width and height either, since a reader finds the next
        // entry by them.
        if (pixels.empty()) continue;
        value.push_back(static_cast<unsigned long>(side));
        value.push_back(static_cast<unsigned long>(side));
        value.insert(value.end(), pixels.begin(), pixels.end());
    }
    return value;
}

void add_icon_drawing(host::Pixels icon, host::Pixels drawing) {
    if (!valid(icon) || !valid(drawing)) return;
    drawings().push_back({{icon.data, icon.data + area(icon)},
                          {drawing.data, drawing.data + area(drawing)},
                          {icon.width, icon.height},
                          {drawing.width, drawing.height}});
}

std::vector<host::Pixels> icon_drawings(host::Pixels icon) {
    std::vector<host::Pixels> out;
    if (!valid(icon)) return out;
    // The views point into the stored copies, which are never removed, so the caller must not free
    // them.
    for (const Drawing& d : drawings())
        if (same(icon, d.icon, d.icon_size))
            out.push_back({d.drawing.data(), d.drawing_size.width, d.drawing_size.height});
    return out;
}

} // namespace sdl2host
