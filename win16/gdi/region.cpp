/*
 * Does set arithmetic on pixels held as a list of boxes. Each operation keeps the boxes disjoint
 * and non-empty, which lets area() simply sum them and lets subtract and intersect treat them one
 * at a time. The list is not minimal: only add merges, and only with the last box, so equal pixel
 * sets can have different lists.
 */
#include "gdi/region.h"

#include <algorithm>

namespace gdi {

// A miss gives Box{} whatever the coordinates were: {0, 0, 10, 10} and {10, 0, 20, 10} only touch
// at x = 10, so the result is all zeros.
Box Box::intersect(const Box& o) const {
    Box r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
          std::min(bottom, o.bottom)};
    return r.empty() ? Box{} : r;
}

Region::Region(const Box& box) {
    if (!box.empty()) boxes_.push_back(box);
}

Box Region::bounds() const {
    if (boxes_.empty()) return {};
    // Starts from a real box; starting from Box{} would stretch the bounds to include (0, 0).
    Box b = boxes_.front();
    for (const Box& x : boxes_) {
        b.left = std::min(b.left, x.left);
        b.top = std::min(b.top, x.top);
        b.right = std::max(b.right, x.right);
        b.bottom = std::max(b.bottom, x.bottom);
    }
    return b;
}

long Region::area() const {
    long a = 0;
    for (const Box& b : boxes_)
        a += long(b.right - b.left) * (b.bottom - b.top);
    return a;
}

// The parts of `from` outside `cut`: at most four boxes, above, below, left, right.
static void subtract_box(const Box& from, const Box& cut, std::vector<Box>& out) {
    Box i = from.intersect(cut);
    if (i.empty()) {
        out.push_back(from);
        return;
    }
    // The strips above and below take the full width, the side pieces only the rows of the cut, so
    // no corner is covered twice. Cutting {3, 3, 6, 6} from {0, 0, 10, 10} leaves areas 30, 40, 9
    // and 12, which is 100 - 9.
    if (from.top < i.top) out.push_back({from.left, from.top, from.right, i.top});
    if (i.bottom < from.bottom) out.push_back({from.left, i.bottom, from.right, from.bottom});
    if (from.left < i.left) out.push_back({from.left, i.top, i.left, i.bottom});
    if (i.right < from.right) out.push_back({i.right, i.top, from.right, i.bottom});
}

// Whether two boxes side by side make one box, and which.
static bool joins(const Box& a, const Box& b, Box& joined) {
    // The shared side must match in full; boxes touching along part of it would make a shape that
    // is no rectangle.
    if (a.top == b.top && a.bottom == b.bottom && (a.right == b.left || b.right == a.left)) {
        joined = {std::min(a.left, b.left), a.top, std::max(a.right, b.right), a.bottom};
        return true;
    }
    if (a.left == b.left && a.right == b.right && (a.bottom == b.top || b.bottom == a.top)) {
        joined = {a.left, std::min(a.top, b.top), a.right, std::max(a.bottom, b.bottom)};
        return true;
    }
    return false;
}

void Region::add(const Box& box) {
    if (box.empty()) return;
    // The common cases cost no more than a look at each box: drawing a row of
    // tiles adds boxes that touch the last one, or that touch none.
    bool overlaps = false;
    for (const Box& have : boxes_) {
        Box i = have.intersect(box);
        if (i == box) return; // already covered
        overlaps = overlaps || !i.empty();
    }
    if (!overlaps) {
        Box joined;
        // Tiles {0, 0, 8, 8} and {8, 0, 16, 8} become {0, 0, 16, 8}. The merged box stays disjoint
        // from the others because box overlapped none of them.
        if (!boxes_.empty() && joins(boxes_.back(), box, joined))
            boxes_.back() = joined;
        else
            boxes_.push_back(box);
        return;
    }
    // Keep the boxes disjoint: add only the parts of `box` not yet covered.
    std::vector<Box> pieces{box};
    for (const Box& have : boxes_) {
        std::vector<Box> rest;
        for (const Box& p : pieces)
            subtract_box(p, have, rest);
        pieces.swap(rest);
        // Reached when several boxes together cover what no single one did.
        if (pieces.empty()) return;
    }
    boxes_.insert(boxes_.end(), pieces.begin(), pieces.end());
}

void Region::subtract(const Box& box) {
    if (box.empty()) return;
    std::vector<Box> rest;
    for (const Box& b : boxes_)
        subtract_box(b, box, rest);
    boxes_.swap(rest);
}

// Unlike add and subtract, an empty box is not ignored here: it leaves the region empty.
void Region::intersect(const Box& box) {
    std::vector<Box> kept;
    for (const Box& b : boxes_) {
        Box i = b.intersect(box);
        if (!i.empty()) kept.push_back(i);
    }
    boxes_.swap(kept);
}

// Pairs of boxes from two disjoint lists overlap in disjoint pieces, so kept needs no further
// splitting.
void Region::intersect(const Region& other) {
    std::vector<Box> kept;
    for (const Box& a : boxes_)
        for (const Box& b : other.boxes_) {
            Box i = a.intersect(b);
            if (!i.empty()) kept.push_back(i);
        }
    boxes_.swap(kept);
}

void Region::offset(int dx, int dy) {
    for (Box& b : boxes_)
        b = b.offset(dx, dy);
}

bool Region::intersects(const Box& box) const {
    return std::any_of(boxes_.begin(), boxes_.end(),
                       [&](const Box& b) { return !b.intersect(box).empty(); });
}

bool Region::contains(int x, int y) const {
    return std::any_of(boxes_.begin(), boxes_.end(),
                       [&](const Box& b) { return b.contains(x, y); });
}

} // namespace gdi
