// Enlarging pixels by a whole factor, nearest neighbour.
#include <gtest/gtest.h>

#include <vector>

#include "host/shared/blit.h"

namespace {

using namespace hostshared;

constexpr uint32_t untouched = 0xDEADBE;

struct Target {
    int width, height, stride;
    std::vector<uint32_t> pixels;
    Target(int w, int h, int stride)
        : width(w), height(h), stride(stride), pixels(size_t(stride) * size_t(h), untouched) {}
    TargetView view() { return {pixels.data(), width, height, stride}; }
    uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(stride) + size_t(x)]; }
};

// A 5 x 4 source whose every pixel differs.
std::vector<uint32_t> source_pixels() {
    std::vector<uint32_t> p;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            p.push_back(uint32_t(y * 16 + x));
    return p;
}

TEST(Blit, EachPixelBecomesASquareAtItsPlace) {
    auto src = source_pixels();
    for (int scale = 1; scale <= 3; ++scale) {
        Target t(5 * scale, 4 * scale, 5 * scale + 3); // rows wider than the image
        blit_scaled({src.data(), 5, 4, 5}, {1, 1, 3, 2}, scale, t.view());
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x) {
                int sx = x / scale, sy = y / scale;
                bool inside = sx >= 1 && sx < 4 && sy >= 1 && sy < 3;
                EXPECT_EQ(t.at(x, y), inside ? uint32_t(sy * 16 + sx) : untouched)
                    << "scale " << scale << " at " << x << "," << y;
            }
        for (int y = 0; y < t.height; ++y)
            for (int x = t.width; x < t.stride; ++x)
                EXPECT_EQ(t.at(x, y), untouched) << "beyond the row at " << x << "," << y;
    }
}

// Areas that reach past the source or the target are cut, never overrun.
TEST(Blit, CutsWhatFallsOutside) {
    auto src = source_pixels();
    Target t(7, 5, 7); // a target smaller than the source at scale 2
    blit_scaled({src.data(), 5, 4, 5}, {-3, -3, 20, 20}, 2, t.view());
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(t.at(x, y), uint32_t((y / 2) * 16 + x / 2)) << x << "," << y;

    Target untouched_target(10, 8, 10);
    blit_scaled({src.data(), 5, 4, 5}, {5, 0, 3, 3}, 2, untouched_target.view());
    blit_scaled({src.data(), 5, 4, 5}, {0, 0, 0, 4}, 2, untouched_target.view());
    for (uint32_t p : untouched_target.pixels)
        EXPECT_EQ(p, untouched);
}

// A block lands where it is told, the source's rows read at their stride;
// what lies outside the source or would land outside the target is left out.
TEST(CopyBlock, LandsAtItsPlaceCutAtBothEdges) {
    auto src = source_pixels(); // 5 x 4, in rows of 6 below
    std::vector<uint32_t> wide;
    for (int y = 0; y < 4; ++y) {
        wide.insert(wide.end(), src.begin() + y * 5, src.begin() + y * 5 + 5);
        wide.push_back(untouched);
    }
    struct Case {
        host::Rect area;
        int x, y;
    };
    const Case cases[] = {
        {{1, 1, 3, 2}, 2, 3},   // inside both
        {{0, 0, 5, 4}, -2, -1}, // over the target's top-left corner
        {{0, 0, 5, 4}, 4, 3},   // over its bottom-right corner
        {{-2, -1, 9, 9}, 0, 0}, // an area larger than the source
        {{3, 2, 4, 4}, 0, 0},   // past the source's right and bottom
        {{0, 0, 5, 4}, 7, 0},   // wholly right of the target
        {{0, 0, 5, 4}, -5, 0},  // wholly left of it
        {{5, 0, 2, 2}, 0, 0},   // wholly outside the source
    };
    for (const Case& c : cases) {
        Target t(6, 5, 8);
        copy_block({wide.data(), 5, 4, 6}, c.area, t.view(), c.x, c.y);
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.stride; ++x) {
                int sx = x - c.x + c.area.x, sy = y - c.y + c.area.y;
                bool in_area = sx >= c.area.x && sx < c.area.x + c.area.width && sy >= c.area.y &&
                               sy < c.area.y + c.area.height;
                bool lands = x < t.width && in_area && sx >= 0 && sx < 5 && sy >= 0 && sy < 4;
                ASSERT_EQ(t.at(x, y), lands ? uint32_t(sy * 16 + sx) : untouched)
                    << "area " << c.area.x << "," << c.area.y << " to " << c.x << "," << c.y
                    << ": at " << x << "," << y;
            }
    }
}

} // namespace
