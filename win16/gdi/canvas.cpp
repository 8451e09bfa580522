/*
 * Turns logical drawing requests into writes on a surface, limited to the clip boxes a Canvas
 * takes when it is constructed. Requests are shifted by the context's origin, cut to those boxes,
 * written, and merged into touched_. The destructor hands touched_ to the surface's dirty record
 * for a window context, so changes are reported only once the Canvas goes out of scope.
 */
#include "gdi/canvas.h"

#include <algorithm>

namespace gdi {

// Far beyond any surface: logical coordinates are kept within it, so that
// adding the origin stays within int.
constexpr int far_away = 1 << 24;

std::vector<Box> clip_boxes(const DcObject& dc) {
    std::vector<Box> boxes;
    Box edges{0, 0, dc.surface->width, dc.surface->height};
    for (const Box& b : dc.clip.boxes()) {
        Box i = b.intersect(edges);
        if (!i.empty()) boxes.push_back(i);
    }
    return boxes;
}

Canvas::Canvas(DcObject& dc)
    : surface_(*dc.surface), bits_pixel_(dc.bits_pixel), origin_x_(dc.origin_x),
      origin_y_(dc.origin_y), boxes_(clip_boxes(dc)), window_(!dc.memory) {}

// Only a window's pixels go to the host, so only they keep a record of what changed.
Canvas::~Canvas() {
    if (window_ && !touched_.empty()) surface_.dirty.add(touched_);
}

void Canvas::touch(const Box& b) {
    // An empty record is replaced, not merged, since its coordinates could stretch the result.
    if (touched_.empty()) {
        touched_ = b;
        return;
    }
    // The record is one bounding box, so {0, 0, 2, 2} and {8, 8, 9, 9} give {0, 0, 9, 9}.
    touched_ = Box{std::min(touched_.left, b.left), std::min(touched_.top, b.top),
                   std::max(touched_.right, b.right), std::max(touched_.bottom, b.bottom)};
}

Box Canvas::on_surface(const Box& logical) const {
    constexpr int far = far_away;
    Box b{std::clamp(logical.left, -far, far), std::clamp(logical.top, -far, far),
          std::clamp(logical.right, -far, far), std::clamp(logical.bottom, -far, far)};
    return b.offset(origin_x_, origin_y_);
}

// Repeated calls intersect, so the area only shrinks; with no box left, later drawing does
// nothing.
void Canvas::restrict(const Box& logical) {
    Box b = on_surface(logical);
    std::vector<Box> kept;
    for (const Box& c : boxes_)
        if (Box i = c.intersect(b); !i.empty()) kept.push_back(i);
    boxes_.swap(kept);
}

void Canvas::fill(const Box& logical, uint32_t pixel) {
    for (const Box& clip : boxes_) {
        Box b = on_surface(logical).intersect(clip);
        if (b.empty()) continue;
        for (int y = b.top; y < b.bottom; ++y) {
            uint32_t* row = &surface_.at(b.left, y);
            std::fill(row, row + (b.right - b.left), pixel);
        }
        touch(b);
    }
}

void Canvas::plot(int x, int y, uint32_t pixel) {
    // Clamping would move a far point to a wrong place, so it is dropped before the origin is
    // added.
    if (x < -far_away || x > far_away || y < -far_away || y > far_away) return;
    int sx = x + origin_x_, sy = y + origin_y_;
    for (const Box& clip : boxes_)
        if (clip.contains(sx, sy)) {
            surface_.at(sx, sy) = pixel;
            touch(Box{sx, sy, sx + 1, sy + 1});
            return;
        }
}

} // namespace gdi
