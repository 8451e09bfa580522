// Regions: sets of pixels made of disjoint rectangles. Update regions of
// windows and the clipping of device contexts are regions.
#pragma once

#include <vector>

namespace gdi {

// A rectangle of pixels, right and bottom exclusive, in int coordinates.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
    Box intersect(const Box& o) const;
    Box offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    friend bool operator==(const Box&, const Box&) = default;
};

class Region {
  public:
    Region() = default;
    explicit Region(const Box& box);

    bool empty() const { return boxes_.empty(); }
    const std::vector<Box>& boxes() const { return boxes_; }
    Box bounds() const;
    long area() const;

    void add(const Box& box);
    void subtract(const Box& box);
    void intersect(const Box& box);
    void intersect(const Region& other);
    void offset(int dx, int dy);
    void clear() { boxes_.clear(); }

    bool intersects(const Box& box) const;
    bool contains(int x, int y) const;

  private:
    std::vector<Box> boxes_; // disjoint, none empty
};

} // namespace gdi
