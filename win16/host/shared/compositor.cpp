/*
 * Keeps a copy of each surface's pixels and state in surfaces_, beside two lists of ids: order_
 * for stacking and iconic_ for the row of icons. Each id in either list has an entry in surfaces_,
 * so the loops over them use at() without a check; destroy therefore takes an id out of all three.
 * The setters pass over an unknown id. Drawing composes the picture afresh from this state, and
 * the hit tests read the same state.
 */
#include "host/shared/compositor.h"

#include <algorithm>

namespace hostshared {

Compositor::Surface* Compositor::find(host::SurfaceId id) {
    auto it = surfaces_.find(id);
    return it == surfaces_.end() ? nullptr : &it->second;
}

void Compositor::create(host::SurfaceId id, host::Rect outer) {
    Surface& made = surfaces_[id] = Surface{};
    made.outer = outer;
    // An id made again leaves its old place first, so that order_ holds it once.
    std::erase(order_, id);
    order_.insert(order_.begin(), id);
}

void Compositor::move(host::SurfaceId id, host::Rect outer) {
    if (Surface* s = find(id)) s->outer = outer;
}

void Compositor::show(host::SurfaceId id, bool visible) {
    if (Surface* s = find(id)) s->visible = visible;
}

void Compositor::minimize(host::SurfaceId id, bool minimized) {
    Surface* s = find(id);
    // A repeated call stops here, or minimising twice would send the icon to the end of the row.
    if (!s || s->minimized == minimized) return;
    s->minimized = minimized;
    std::erase(iconic_, id);
    if (minimized) iconic_.push_back(id);
}

void Compositor::Picture::take(host::Pixels from) {
    if (!from.data || from.width <= 0 || from.height <= 0) {
        size = {};
        argb.clear();
        return;
    }
    size = {from.width, from.height};
    argb.assign(from.data, from.data + size_t(from.width) * size_t(from.height));
}

void Compositor::set_icon(host::SurfaceId id, host::Pixels icon) {
    if (Surface* s = find(id)) s->icon.take(icon);
}

void Compositor::set_icon_title(host::SurfaceId id, host::Pixels title) {
    if (Surface* s = find(id)) s->title.take(title);
}

// Counts the shown surfaces minimised before this one; hidden ones take no slot, so later icons
// close up. With two before it, a 32-pixel icon gets left = 150 and x = 150 + (75 - 32) / 2 = 171.
Compositor::IconPlace Compositor::icon_place(host::SurfaceId id) const {
    int slot = 0;
    for (host::SurfaceId i : iconic_) {
        const Surface& s = surfaces_.at(i);
        if (!s.visible) continue;
        if (i != id) {
            ++slot;
            continue;
        }
        int left = slot * icon_spacing, top = desktop_.height - icon_row_height;
        host::Size icon = s.icon.size, title = s.title.size;
        // A title wider than its slot spreads to both sides: 100 pixels in slot 1 start at 75 - 12
        // = 63, but in slot 0 at 0 instead of -12.
        return {{left + (icon_spacing - icon.width) / 2, top, icon.width, icon.height},
                {std::max(0, left + (icon_spacing - title.width) / 2),
                 top + icon.height + icon_title_gap, title.width, title.height}};
    }
    return {};
}

host::SurfaceId Compositor::icon_at(int x, int y) const {
    auto holds = [x, y](const host::Rect& r) {
        return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
    };
    for (host::SurfaceId id : iconic_) {
        IconPlace place = icon_place(id);
        if (holds(place.icon) || holds(place.title)) return id;
    }
    return 0;
}

void Compositor::draw_icons(host::Rect area, TargetView target) const {
    auto put = [&](const Picture& p, const host::Rect& at) {
        for (int y = 0; y < p.size.height; ++y) {
            int ty = at.y + y - area.y;
            if (ty < 0 || ty >= target.height) continue;
            for (int x = 0; x < p.size.width; ++x) {
                int tx = at.x + x - area.x;
                uint32_t pixel = p.argb[size_t(y) * size_t(p.size.width) + size_t(x)];
                // Alpha is only a mask: 0 leaves what is below, and anything else is drawn solid,
                // without blending.
                if (tx < 0 || tx >= target.width || !(pixel >> 24)) continue;
                target.data[size_t(ty) * size_t(target.stride) + size_t(tx)] = pixel & 0xFFFFFF;
            }
        }
    };
    for (host::SurfaceId id : iconic_) {
        const Surface& s = surfaces_.at(id);
        if (!s.visible) continue;
        IconPlace place = icon_place(id);
        put(s.icon, place.icon);
        put(s.title, place.title);
    }
}

void Compositor::destroy(host::SurfaceId id) {
    // Capacity, not size, tells how much memory the block holds; 2^20 pixels of four bytes are 4
    // MiB. The move must come before the erase, which destroys the surface.
    if (Surface* s = find(id); s && s->pixels.capacity() <= max_spare_pixels)
        spare_ = std::move(s->pixels);
    surfaces_.erase(id);
    std::erase(order_, id);
    std::erase(iconic_, id);
}

void Compositor::present(host::SurfaceId id, host::Pixels pixels,
                         std::span<const host::Rect> changed) {
    Surface* s = find(id);
    if (!s) return;
    if (!pixels.data || pixels.width <= 0 || pixels.height <= 0) {
        s->size = {};
        s->pixels.clear();
        return;
    }
    // Pixels of another size have another layout, so single parts could not be fitted into the old
    // copy.
    if (s->size.width != pixels.width || s->size.height != pixels.height || changed.empty()) {
        // All of them, as they stand.
        size_t count = size_t(pixels.width) * size_t(pixels.height);
        // Swapped only when this surface's own block is too small and the spare one is large
        // enough, so that assign needs no new memory.
        if (s->pixels.capacity() < count && spare_.capacity() >= count) s->pixels.swap(spare_);
        s->size = {pixels.width, pixels.height};
        s->pixels.assign(pixels.data, pixels.data + count);
        return;
    }
    SourceView from{pixels.data, pixels.width, pixels.height, pixels.width};
    TargetView to{s->pixels.data(), s->size.width, s->size.height, s->size.width};
    for (const host::Rect& r : changed)
        copy_block(from, r, to, r.x, r.y);
}

// Builds the order in two passes, the named ids and then the rest. With order_ 1, 2, 3, 4 and no
// surface 9, the list 3, 9, 3 gives 3, 1, 2, 4: a repeated id counts at its first place.
void Compositor::restack(std::span<const host::SurfaceId> top_first) {
    std::vector<host::SurfaceId> order;
    for (host::SurfaceId id : top_first)
        if (surfaces_.count(id) && std::find(order.begin(), order.end(), id) == order.end())
            order.push_back(id);
    for (host::SurfaceId id : order_)
        if (std::find(order.begin(), order.end(), id) == order.end()) order.push_back(id);
    order_ = std::move(order);
}

host::SurfaceId Compositor::surface_at(int x, int y) const {
    for (host::SurfaceId id : order_) {
        const Surface& s = surfaces_.at(id);
        const host::Rect& r = s.outer;
        if (s.shows() && x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return id;
    }
    return 0;
}

void Compositor::draw(host::Rect area, TargetView target) const {
    // Only this copy of the view shrinks; the later steps clip to it, so nothing is drawn beyond
    // the area.
    target.width = std::max(0, std::min(target.width, area.width));
    target.height = std::max(0, std::min(target.height, area.height));
    for (int y = 0; y < target.height; ++y) {
        uint32_t* row = target.data + size_t(y) * size_t(target.stride);
        std::fill(row, row + target.width, desktop_colour);
    }
    draw_icons(area, target);
    // Bottom-most first, so that each surface covers those below it.
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        const Surface& s = surfaces_.at(*it);
        if (!s.shows() || s.pixels.empty()) continue;
        // Pixels beyond the surface's place are not shown.
        host::Rect shown{0, 0, std::min(s.outer.width, s.size.width),
                         std::min(s.outer.height, s.size.height)};
        copy_block({s.pixels.data(), s.size.width, s.size.height, s.size.width}, shown, target,
                   s.outer.x - area.x, s.outer.y - area.y);
    }
}

std::vector<uint32_t> Compositor::picture(host::Size size) const {
    // A negative size would become a huge size_t below. The icons still lie by the height of
    // desktop_, not by this size.
    size = {std::max(0, size.width), std::max(0, size.height)};
    std::vector<uint32_t> out(size_t(size.width) * size_t(size.height));
    draw({0, 0, size.width, size.height}, {out.data(), size.width, size.height, size.width});
    return out;
}

} // namespace hostshared
