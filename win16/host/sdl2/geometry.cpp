#include "host/sdl2/geometry.h"

#include <algorithm>

namespace sdl2host {

namespace {

// Division that rounds toward minus infinity, for points left of or above
// the window.
int floor_div(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The nearest whole number of surface pixels to `screen` screen pixels, at
// least one.
int nearest_units(int screen, int scale) {
    return std::max(1, (screen + scale / 2) / scale);
}

} // namespace

host::Rect screen_rect(const Placement& p) {
    return {(p.outer.x + p.content.x) * p.scale, (p.outer.y + p.content.y) * p.scale,
            p.content.width * p.scale, p.content.height * p.scale};
}

Point surface_point(const Placement& p, int x, int y) {
    return {floor_div(x, p.scale) + p.content.x, floor_div(y, p.scale) + p.content.y};
}

host::Rect content_after_move(const Placement& p, host::Rect outer) {
    int frame_w = p.outer.width - p.content.width;
    int frame_h = p.outer.height - p.content.height;
    return {p.content.x, p.content.y, std::max(0, outer.width - frame_w),
            std::max(0, outer.height - frame_h)};
}

host::Rect outer_after_resize(const Placement& p, int width, int height) {
    return {p.outer.x, p.outer.y, nearest_units(width, p.scale) + (p.outer.width - p.content.width),
            nearest_units(height, p.scale) + (p.outer.height - p.content.height)};
}

host::Rect outer_after_move(const Placement& p, int x, int y) {
    return {floor_div(x, p.scale) - p.content.x, floor_div(y, p.scale) - p.content.y, p.outer.width,
            p.outer.height};
}

} // namespace sdl2host
