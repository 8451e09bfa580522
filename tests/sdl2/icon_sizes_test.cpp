// A window's icon at the desktop's sizes: the icon resized without smoothing,
// or a drawing made for the size where the program gave one for that icon.
#include <gtest/gtest.h>

#include <vector>

#include "host/sdl2/icon_sizes.h"
#include "host/sdl2/sdl2.h"

namespace {

using sdl2host::icon_at;
using sdl2host::net_wm_icon;

// A 4 x 4 icon whose pixels all differ.
std::vector<uint32_t> four() {
    std::vector<uint32_t> p(16);
    for (uint32_t i = 0; i < 16; ++i)
        p[i] = 0xFF000000u | i;
    return p;
}

TEST(IconSizes, EachSideTakesTheNearestPixelOfTheIcon) {
    const std::vector<uint32_t> icon = four();
    const host::Pixels view{icon.data(), 4, 4};
    struct Case {
        int side;
        std::vector<uint32_t> expected; // the low byte: the icon's pixel index
    } cases[] = {
        {2, {0, 2, 8, 10}},
        {3, {0, 1, 2, 4, 5, 6, 8, 9, 10}},
        {4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {6, {0, 0, 1, 2,  2,  3,  0, 0, 1, 2,  2,  3,  4,  4,  5,  6,  6,  7,
             8, 8, 9, 10, 10, 11, 8, 8, 9, 10, 10, 11, 12, 12, 13, 14, 14, 15}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> got = icon_at(view, c.side, {});
        ASSERT_EQ(got.size(), c.expected.size()) << c.side;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i], 0xFF000000u | c.expected[i]) << c.side << " at " << i;
    }
    // By a whole factor, every pixel is a square.
    EXPECT_EQ(icon_at(view, 8, {}), sdl2host::enlarged_icon(view, 2));
}

TEST(IconSizes, ADrawingOfTheSideIsTakenInPlaceOfTheIcon) {
    const std::vector<uint32_t> icon = four();
    const std::vector<uint32_t> drawn(4, 0xFF123456u);
    const host::Pixels drawings[] = {{drawn.data(), 2, 2}};
    const std::vector<int> sides{2, 4};
    std::vector<unsigned long> value = net_wm_icon({icon.data(), 4, 4}, sides, drawings);
    std::vector<unsigned long> expected{2,           2,           0xFF123456u, 0xFF123456u,
                                        0xFF123456u, 0xFF123456u, 4,           4};
    for (uint32_t p : icon)
        expected.push_back(p);
    EXPECT_EQ(value, expected);
    EXPECT_TRUE(net_wm_icon({nullptr, 0, 0}, sides, drawings).empty()) << "a drawing of no icon";
}

// A drawing belongs to the icon it was given for, known by its pixels: a
// window with another icon does not show it.
TEST(IconSizes, DrawingsBelongToTheirIcon) {
    std::vector<uint32_t> icon = four(), other = four();
    other[5] = 0;
    const std::vector<uint32_t> drawn(4, 0xFF00FF00u);
    sdl2host::add_icon_drawing({icon.data(), 4, 4}, {drawn.data(), 2, 2});
    std::vector<uint32_t> copy = icon; // the same pixels elsewhere
    auto found = sdl2host::icon_drawings({copy.data(), 4, 4});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].width, 2);
    EXPECT_EQ(std::vector<uint32_t>(found[0].data, found[0].data + 4), drawn);
    EXPECT_TRUE(sdl2host::icon_drawings({other.data(), 4, 4}).empty());
    EXPECT_TRUE(sdl2host::icon_drawings({icon.data(), 2, 8}).empty()) << "same pixels, other shape";
}

} // namespace
