#include "host/sdl2/geometry.h"

#include <algorithm>

namespace sdl2host {

namespace {

// Division that rounds toward minus infinity, for points left of or above
// the window.
int floor_div(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The nearest whole number of surface pixels to `points` points, at least
// one.
int nearest_units(int points, int per_unit) {
    return std::max(1, (points + per_unit / 2) / per_unit);
}

// The points a side of a surface pixel.
int points_per_pixel(const Placement& p) {
    return std::max(1, p.scale / std::max(1, p.density));
}

} // namespace

host::Rect screen_rect(const Placement& p) {
    const int k = points_per_pixel(p);
    return {(p.outer.x + p.content.x) * k, (p.outer.y + p.content.y) * k, p.content.width * k,
            p.content.height * k};
}

host::Size device_size(const Placement& p) {
    return {p.content.width * p.scale, p.content.height * p.scale};
}

Point surface_point(const Placement& p, int x, int y) {
    const int k = points_per_pixel(p);
    return {floor_div(x, k) + p.content.x, floor_div(y, k) + p.content.y};
}

host::Rect content_after_move(const Placement& p, host::Rect outer) {
    int frame_w = p.outer.width - p.content.width;
    int frame_h = p.outer.height - p.content.height;
    return {p.content.x, p.content.y, std::max(0, outer.width - frame_w),
            std::max(0, outer.height - frame_h)};
}

host::Rect outer_after_resize(const Placement& p, int width, int height) {
    const int k = points_per_pixel(p);
    return {p.outer.x, p.outer.y, nearest_units(width, k) + (p.outer.width - p.content.width),
            nearest_units(height, k) + (p.outer.height - p.content.height)};
}

host::Rect outer_after_move(const Placement& p, int x, int y) {
    const int k = points_per_pixel(p);
    return {floor_div(x, k) - p.content.x, floor_div(y, k) - p.content.y, p.outer.width,
            p.outer.height};
}

} // namespace sdl2host
