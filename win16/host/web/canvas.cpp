/*
 * Keeps the backing store of device pixels up to date from the compositor, redrawing only what was
 * damaged. Damage is gathered in program pixels, clipped to the desktop and merged into parts that
 * do not overlap; render draws each part, turns its words into RGBA, enlarges it by factor_ and
 * returns the changed rectangles in device pixels. configure sets the sizes and the store, so it
 * has to come before any damage that is to be drawn.
 */
#include "host/web/canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "host/shared/blit.h"

namespace webhost {

static_assert(std::endian::native == std::endian::little,
              "the backing store's words are laid out for a little-endian machine");

namespace {

host::Rect intersection(host::Rect a, host::Rect b) {
    int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    int right = std::min(a.x + a.width, b.x + b.width);
    int bottom = std::min(a.y + a.height, b.y + b.height);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

host::Rect bounds(host::Rect a, host::Rect b) {
    int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    int right = std::max(a.x + a.width, b.x + b.width);
    int bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

bool empty(host::Rect r) {
    return r.width <= 0 || r.height <= 0;
}

bool overlap(host::Rect a, host::Rect b) {
    return !empty(intersection(a, b));
}

// Makes every pixel of `view` the word of its RGBA bytes.
void make_rgba(hostshared::TargetView view) {
    for (int y = 0; y < view.height; ++y) {
        uint32_t* row = view.data + size_t(y) * size_t(view.stride);
        for (int x = 0; x < view.width; ++x)
            row[x] = rgba_word(row[x]);
    }
}

} // namespace

void Canvas::configure(host::Size device, int factor) {
    device_ = {std::max(device.width, 0), std::max(device.height, 0)};
    factor_ = std::max(factor, 1);
    store_.assign(size_t(device_.width) * size_t(device_.height),
                  rgba_word(hostshared::desktop_colour));
    damage_.clear();
    damage_all();
    // The damage covers only desktop(); this makes the next render report the whole store, with
    // any pixels outside it that hold just the fill colour.
    whole_ = true;
}

void Canvas::damage(host::Rect area) {
    add_damage(area);
}

void Canvas::damage_all() {
    damage_.clear();
    add_damage({0, 0, desktop().width, desktop().height});
}

void Canvas::add_damage(host::Rect area) {
    area = intersection(area, {0, 0, desktop().width, desktop().height});
    if (empty(area)) return;
    // Parts that overlap become one, so that no pixel is drawn twice.
    for (auto it = damage_.begin(); it != damage_.end();) {
        if (overlap(*it, area)) {
            area = bounds(area, *it);
            damage_.erase(it);
            // The grown rectangle may now reach parts already passed, so the search starts again.
            // For example, {0, 0, 10, 10} and {5, 5, 10, 10} become {0, 0, 15, 15}.
            it = damage_.begin();
        } else {
            ++it;
        }
    }
    damage_.push_back(area);
    // Too many parts collapse into their common bounds, which may take in undamaged pixels but
    // keeps the list short.
    if (damage_.size() > max_damage) {
        host::Rect all = damage_.front();
        for (const host::Rect& r : damage_)
            all = bounds(all, r);
        damage_ = {all};
    }
}

std::vector<host::Rect> Canvas::render(const hostshared::Compositor& desktop) {
    std::vector<host::Rect> changed;
    for (const host::Rect& area : damage_) {
        // The view starts at the area's corner in the store and keeps the full row as its stride.
        // With factor 2, a device width of 800 and an area at (10, 5), it starts at 5 * 2 * 800 +
        // 10 * 2 = 8020.
        hostshared::TargetView store{store_.data() +
                                         size_t(area.y) * size_t(factor_) * size_t(device_.width) +
                                         size_t(area.x) * size_t(factor_),
                                     area.width * factor_, area.height * factor_, device_.width};
        if (factor_ == 1) {
            // Drawn where it shows, with no copy between.
            desktop.draw(area, store);
            make_rgba(store);
        } else {
            // Old contents may remain after the resize; draw overwrites every pixel of the part.
            // Converting before enlarging handles each program pixel once, not once for each
            // device pixel.
            scratch_.resize(size_t(area.width) * size_t(area.height));
            hostshared::TargetView part{scratch_.data(), area.width, area.height, area.width};
            desktop.draw(area, part);
            make_rgba(part);
            hostshared::blit_scaled({scratch_.data(), area.width, area.height, area.width},
                                    {0, 0, area.width, area.height}, factor_, store);
        }
        changed.push_back(
            {area.x * factor_, area.y * factor_, area.width * factor_, area.height * factor_});
    }
    damage_.clear();
    if (whole_) changed = {{0, 0, device_.width, device_.height}};
    whole_ = false;
    return changed;
}

// Rounds down rather than towards zero: at factor 2, x = -0.5 gives -1, outside the desktop, where
// a plain cast would give 0.
Canvas::Point Canvas::to_desktop(double x, double y) const {
    return {int(std::floor(x / factor_)), int(std::floor(y / factor_))};
}

} // namespace webhost
