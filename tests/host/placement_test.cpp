// A window that a smaller desktop leaves partly beyond its edges goes back
// onto it, moved as little as it takes; one larger than the desktop keeps
// its caption's corner on it.
#include <gtest/gtest.h>

#include "host/shared/placement.h"

namespace {

TEST(Placement, AWindowOffTheDesktopIsMovedOntoItAsLittleAsItTakes) {
    const host::Size desktop{240, 426};
    struct Case {
        const char* what;
        host::Rect outer;
        std::optional<host::Rect> moved;
    } cases[] = {
        {"wholly on it", {16, 16, 208, 271}, std::nullopt},
        {"touching both far edges", {32, 155, 208, 271}, std::nullopt},
        {"past the right edge", {84, 16, 200, 100}, host::Rect{40, 16, 200, 100}},
        {"past the bottom", {10, 400, 100, 100}, host::Rect{10, 326, 100, 100}},
        {"past the corner", {200, 400, 100, 100}, host::Rect{140, 326, 100, 100}},
        {"left of it", {-5, 20, 100, 100}, host::Rect{0, 20, 100, 100}},
        {"above it", {20, -30, 100, 100}, host::Rect{20, 0, 100, 100}},
        {"wider than it", {84, 101, 414, 200}, host::Rect{0, 101, 414, 200}},
        {"wider, at its left edge", {0, 101, 414, 200}, std::nullopt},
        {"taller than it", {10, 50, 100, 500}, host::Rect{10, 0, 100, 500}},
    };
    for (const Case& c : cases) {
        auto moved = hostshared::onto_desktop(c.outer, desktop);
        ASSERT_EQ(moved.has_value(), c.moved.has_value()) << c.what;
        if (!moved) continue;
        EXPECT_EQ(moved->x, c.moved->x) << c.what;
        EXPECT_EQ(moved->y, c.moved->y) << c.what;
        EXPECT_EQ(moved->width, c.outer.width) << c.what;
        EXPECT_EQ(moved->height, c.outer.height) << c.what;
    }
}

} // namespace
