#include "host/shared/placement.h"

#include <algorithm>

namespace hostshared {

namespace {

// The start of a span of `length` moved as little as it takes into [0, room).
int into(int start, int length, int room) {
    return std::max(0, std::min(start, room - length));
}

} // namespace

std::optional<host::Rect> onto_desktop(host::Rect outer, host::Size desktop) {
    host::Rect moved = outer;
    moved.x = into(outer.x, outer.width, desktop.width);
    moved.y = into(outer.y, outer.height, desktop.height);
    if (moved.x == outer.x && moved.y == outer.y) return std::nullopt;
    return moved;
}

} // namespace hostshared
