// Between the window system's desktop pixels and the SDL window on the screen.
#include <gtest/gtest.h>

#include "host/sdl2/geometry.h"

namespace {

using namespace sdl2host;

bool same(host::Rect a, host::Rect b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// A main window at (10, 20): frame 4, caption and menu bar 38 above the
// 200 x 224 client area, its pixels `scale` device pixels a side, on a
// display of `density` device pixels a point.
Placement main_window(int scale, int density = 1) {
    return {{10, 20, 208, 266}, {4, 38, 200, 224}, scale, density};
}

TEST(Geometry, TheScreenShowsTheContentAtItsPlace) {
    EXPECT_TRUE(same(screen_rect(main_window(1)), {14, 58, 200, 224}));
    EXPECT_TRUE(same(screen_rect(main_window(3)), {42, 174, 600, 672}));
}

TEST(Geometry, ScreenPointsMapToSurfacePixels) {
    struct Case {
        int scale, x, y, sx, sy;
    } cases[] = {
        {1, 0, 0, 4, 38},   {1, 199, 223, 203, 261}, {2, 0, 0, 4, 38},   {2, 1, 1, 4, 38},
        {2, 2, 3, 5, 39},   {3, 599, 671, 203, 261}, {2, -1, -1, 3, 37}, // dragged out, left
        {2, -2, -3, 3, 36}, {3, 600, 0, 204, 38},
    };
    for (const Case& c : cases) {
        Point p = surface_point(main_window(c.scale), c.x, c.y);
        EXPECT_EQ(p.x, c.sx) << c.scale << ": " << c.x << "," << c.y;
        EXPECT_EQ(p.y, c.sy) << c.scale << ": " << c.x << "," << c.y;
    }
}

TEST(Geometry, AMovedSurfaceKeepsItsFrame) {
    host::Rect content = content_after_move(main_window(2), {0, 0, 264, 426});
    EXPECT_TRUE(same(content, {4, 38, 256, 384}));
    // Smaller than its frame: nothing left inside.
    EXPECT_TRUE(same(content_after_move(main_window(2), {0, 0, 5, 20}), {4, 38, 0, 0}));
}

// A frame dragged to a size is reported as the outer size of that content,
// to the nearest surface pixel.
TEST(Geometry, ResizesAreReportedInOuterTerms) {
    struct Case {
        int scale, width, height;
        host::Rect outer;
    } cases[] = {
        {1, 300, 100, {10, 20, 308, 142}}, {2, 400, 448, {10, 20, 208, 266}},
        {2, 401, 449, {10, 20, 209, 267}}, {2, 399, 447, {10, 20, 208, 266}},
        {3, 301, 100, {10, 20, 108, 75}},  {2, 0, 0, {10, 20, 9, 43}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(same(outer_after_resize(main_window(c.scale), c.width, c.height), c.outer))
            << c.scale << ": " << c.width << "x" << c.height;
}

TEST(Geometry, MovesAreReportedAsTheOuterCorner) {
    EXPECT_TRUE(same(outer_after_move(main_window(1), 14, 58), {10, 20, 208, 266}));
    EXPECT_TRUE(same(outer_after_move(main_window(2), 100, 120), {46, 22, 208, 266}));
    EXPECT_TRUE(same(outer_after_move(main_window(2), 101, 121), {46, 22, 208, 266}));
    EXPECT_TRUE(same(outer_after_move(main_window(2), 0, 0), {-4, -38, 208, 266}));
}

// Where a point is more than one device pixel (a Wayland output of scale 2
// or 3), SDL places and sizes the window in points, and its buffer has the
// device pixels: a pixel of the window system is scale / density points.
TEST(Geometry, PointsOfSeveralDevicePixels) {
    struct Case {
        int scale, density;
        host::Rect screen; // points
        host::Size device; // the buffer
    } cases[] = {
        {2, 2, {14, 58, 200, 224}, {400, 448}},      {4, 2, {28, 116, 400, 448}, {800, 896}},
        {3, 3, {14, 58, 200, 224}, {600, 672}},      {6, 3, {28, 116, 400, 448}, {1200, 1344}},
        {6, 1, {84, 348, 1200, 1344}, {1200, 1344}},
    };
    for (const Case& c : cases) {
        Placement p = main_window(c.scale, c.density);
        EXPECT_TRUE(same(screen_rect(p), c.screen)) << c.scale << " on " << c.density;
        host::Size device = device_size(p);
        EXPECT_EQ(device.width, c.device.width) << c.scale << " on " << c.density;
        EXPECT_EQ(device.height, c.device.height) << c.scale << " on " << c.density;
    }
}

// The pointer, in points, lands on the surface pixel under it, left of and
// above the window too while it is held dragging out.
TEST(Geometry, PointsMapToTheSurfacePixelUnderThem) {
    struct Case {
        int scale, density, x, y, sx, sy;
    } cases[] = {
        {2, 2, 0, 0, 4, 38}, {2, 2, 5, 7, 9, 45},        {2, 2, -1, -3, 3, 35},
        {4, 2, 5, 7, 6, 41}, {4, 2, 399, 447, 203, 261}, {4, 2, -1, -3, 3, 36},
        {6, 3, 5, 7, 6, 41}, {6, 3, -2, -2, 3, 37},      {3, 3, 199, 223, 203, 261},
        {6, 1, 5, 7, 4, 39},
    };
    for (const Case& c : cases) {
        Point p = surface_point(main_window(c.scale, c.density), c.x, c.y);
        EXPECT_EQ(p.x, c.sx) << c.scale << " on " << c.density << ": " << c.x << "," << c.y;
        EXPECT_EQ(p.y, c.sy) << c.scale << " on " << c.density << ": " << c.x << "," << c.y;
    }
}

// What the window manager does, in points, comes back in surface pixels.
TEST(Geometry, MovesAndResizesInPointsAreReportedInSurfacePixels) {
    struct Case {
        int scale, density;
        host::Rect moved, resized; // to point (100, 120); to 301 x 451 points
    } cases[] = {
        {2, 2, {96, 82, 208, 266}, {10, 20, 309, 493}},
        {4, 2, {46, 22, 208, 266}, {10, 20, 159, 268}},
        {6, 3, {46, 22, 208, 266}, {10, 20, 159, 268}},
        {6, 1, {12, -18, 208, 266}, {10, 20, 58, 117}},
    };
    for (const Case& c : cases) {
        Placement p = main_window(c.scale, c.density);
        EXPECT_TRUE(same(outer_after_move(p, 100, 120), c.moved)) << c.scale << " on " << c.density;
        EXPECT_TRUE(same(outer_after_resize(p, 301, 451), c.resized))
            << c.scale << " on " << c.density;
    }
}

// Each placement the host makes comes back unchanged from the screen.
TEST(Geometry, PlacementsComeBackFromTheScreen) {
    for (int density = 1; density <= 3; ++density)
        for (int scale = density; scale <= 4 * density; scale += density) {
            Placement p = main_window(scale, density);
            host::Rect r = screen_rect(p);
            EXPECT_TRUE(same(outer_after_move(p, r.x, r.y), p.outer)) << scale << "/" << density;
            EXPECT_TRUE(same(outer_after_resize(p, r.width, r.height), p.outer))
                << scale << "/" << density;
        }
}

} // namespace
