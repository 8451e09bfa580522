// The web host's canvas and page: the desktop enlarged into the backing
// store, each program pixel a square of factor x factor device pixels; only
// what changed put on the canvas; the factor; the page's title.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/shared/compositor.h"
#include "host/web/canvas.h"
#include "host/web/surfaces.h"

namespace {

using hostshared::desktop_colour;
using webhost::Canvas;
using webhost::rgba_word;

// The device pixel (x, y) of the backing store, as the word of its RGBA bytes.
uint32_t stored(const Canvas& canvas, int x, int y) {
    const uint8_t* p = canvas.bytes() + (size_t(y) * size_t(canvas.device().width) + size_t(x)) * 4;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Every pixel of a surface tells where it is.
uint32_t pixel_of(int x, int y) {
    return 0x100000u | uint32_t(y) << 8 | uint32_t(x);
}

class WebCanvas : public testing::Test {
  protected:
    hostshared::Compositor desktop;
    Canvas canvas;

    // A shown surface at `outer`, all of its pixels presented.
    void add(host::SurfaceId id, host::Rect outer) {
        std::vector<uint32_t> p;
        for (int y = 0; y < outer.height; ++y)
            for (int x = 0; x < outer.width; ++x)
                p.push_back(pixel_of(x, y));
        desktop.create(id, outer);
        desktop.show(id, true);
        desktop.present(id, {p.data(), outer.width, outer.height}, {});
    }
};

TEST(WebPixels, AProgramPixelIsStoredAsRedGreenBlueAndOpaqueAlpha) {
    uint32_t word = rgba_word(0x123456);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&word);
    EXPECT_EQ(bytes[0], 0x12);
    EXPECT_EQ(bytes[1], 0x34);
    EXPECT_EQ(bytes[2], 0x56);
    EXPECT_EQ(bytes[3], 0xFF);
}

// At factors 1 to 4, over a backing store that leaves a strip narrower than
// one factor at the right and bottom: every program pixel is a uniform
// square, and the strip is the desktop colour.
TEST_F(WebCanvas, EveryProgramPixelIsAUniformSquareAndTheStripIsTheDesktop) {
    add(1, {0, 0, 400, 400}); // larger than every desktop here
    for (int factor = 1; factor <= 4; ++factor) {
        host::Size device{7 * factor + factor - 1, 5 * factor + factor - 1};
        canvas.configure(device, factor);
        ASSERT_EQ(canvas.desktop().width, 7);
        ASSERT_EQ(canvas.desktop().height, 5);
        std::vector<host::Rect> changed = canvas.render(desktop);
        ASSERT_EQ(changed.size(), 1u);
        EXPECT_EQ(changed[0].width, device.width);
        EXPECT_EQ(changed[0].height, device.height);
        for (int y = 0; y < device.height; ++y)
            for (int x = 0; x < device.width; ++x) {
                bool strip = x >= 7 * factor || y >= 5 * factor;
                uint32_t want = strip ? desktop_colour : pixel_of(x / factor, y / factor);
                ASSERT_EQ(stored(canvas, x, y), rgba_word(want))
                    << "factor " << factor << " at " << x << ", " << y;
            }
        // A device pixel maps back to the program pixel it shows.
        Canvas::Point p = canvas.to_desktop(3.0 * factor + factor - 0.5, 2.0 * factor);
        EXPECT_EQ(p.x, 3);
        EXPECT_EQ(p.y, 2);
    }
}

// After the first picture, only what was damaged is drawn and put: parts
// apart stay apart, parts that overlap become one, and many become the one
// rectangle around them all. Nothing outside the desktop is put.
TEST_F(WebCanvas, OnlyTheDamagedPartsArePut) {
    add(1, {0, 0, 50, 50});
    canvas.configure({100, 80}, 2);
    canvas.render(desktop);
    EXPECT_TRUE(canvas.render(desktop).empty());

    struct Case {
        const char* name;
        std::vector<host::Rect> damage;
        std::vector<host::Rect> put; // device pixels
    } cases[] = {
        {"one", {{1, 2, 3, 4}}, {{2, 4, 6, 8}}},
        {"two apart", {{0, 0, 2, 2}, {10, 10, 2, 2}}, {{0, 0, 4, 4}, {20, 20, 4, 4}}},
        {"two overlapping", {{0, 0, 4, 4}, {2, 2, 4, 4}}, {{0, 0, 12, 12}}},
        {"a third joining two", {{0, 0, 2, 2}, {4, 0, 2, 2}, {1, 0, 4, 1}}, {{0, 0, 12, 4}}},
        {"cut at the desktop's edge",
         {{45, 35, 20, 20}, {-5, -5, 6, 6}},
         {{90, 70, 10, 10}, {0, 0, 2, 2}}},
        {"outside it", {{60, 0, 5, 5}}, {}},
    };
    for (const Case& c : cases) {
        for (const host::Rect& r : c.damage)
            canvas.damage(r);
        std::vector<host::Rect> put = canvas.render(desktop);
        ASSERT_EQ(put.size(), c.put.size()) << c.name;
        for (size_t i = 0; i < put.size(); ++i) {
            EXPECT_EQ(put[i].x, c.put[i].x) << c.name << " " << i;
            EXPECT_EQ(put[i].y, c.put[i].y) << c.name << " " << i;
            EXPECT_EQ(put[i].width, c.put[i].width) << c.name << " " << i;
            EXPECT_EQ(put[i].height, c.put[i].height) << c.name << " " << i;
        }
    }

    // Seventeen single pixels apart are put as the one rectangle around them.
    for (int i = 0; i < 17; ++i)
        canvas.damage({i, i % 3 * 10, 1, 1});
    std::vector<host::Rect> put = canvas.render(desktop);
    ASSERT_EQ(put.size(), 1u);
    EXPECT_EQ(put[0].width, 34);
    EXPECT_EQ(put[0].height, 42);
}

// What is put shows what the desktop is now: a surface moved away leaves
// the desktop colour where it was once that part is damaged.
TEST_F(WebCanvas, APutPartShowsTheDesktopAsItIsNow) {
    add(1, {0, 0, 4, 4});
    canvas.configure({20, 20}, 2);
    canvas.render(desktop);
    desktop.move(1, {5, 5, 4, 4});
    canvas.damage({0, 0, 4, 4});
    canvas.damage({5, 5, 4, 4});
    canvas.render(desktop);
    EXPECT_EQ(stored(canvas, 1, 1), rgba_word(desktop_colour));
    EXPECT_EQ(stored(canvas, 10, 10), rgba_word(pixel_of(0, 0)));
    EXPECT_EQ(stored(canvas, 17, 17), rgba_word(pixel_of(3, 3)));
}

// A damaged part is drawn at its place, row by row at the store's stride,
// and nothing around it changes: at factor 1, where it is drawn straight
// into the store, as at a larger one.
TEST_F(WebCanvas, ADamagedPartIsDrawnAtItsPlaceAndNothingAroundIt) {
    add(1, {0, 0, 30, 20});
    const host::Rect part{5, 4, 6, 3};
    auto before = [](int x, int y) { return x < 30 && y < 20 ? pixel_of(x, y) : desktop_colour; };
    auto after = [](int x, int y) {
        bool on = x >= 3 && x < 33 && y >= 2 && y < 22;
        return on ? pixel_of(x - 3, y - 2) : desktop_colour;
    };
    for (int factor : {1, 2}) {
        desktop.move(1, {0, 0, 30, 20});
        canvas.configure({60, 40}, factor);
        canvas.render(desktop);
        desktop.move(1, {3, 2, 30, 20});
        canvas.damage(part);
        canvas.render(desktop);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x) {
                int px = x / factor, py = y / factor;
                bool inside = px >= part.x && px < part.x + part.width && py >= part.y &&
                              py < part.y + part.height;
                ASSERT_EQ(stored(canvas, x, y), rgba_word(inside ? after(px, py) : before(px, py)))
                    << "factor " << factor << " at " << x << "," << y;
            }
    }
}

// The main window of the 4x7 board at its place, and the windows it opens
// (outer sizes as the window system makes them).
webhost::SurfaceInfo window_of(host::Size size, host::SurfaceId owner, host::Frame frame,
                               bool visible) {
    return {.outer = {16, 16, size.width, size.height},
            .owner = owner,
            .frame = frame,
            .title = "",
            .visible = visible};
}

TEST(WebFactor, TheLargestAtWhichTheMainWindowAndEveryShownWindowFit) {
    const host::Size board{208, 271}, about{276, 360}, table{414, 410};
    const host::Frame dialog{.dialog = true}, menu{.popup_menu = true};
    webhost::Surfaces main{{1, window_of(board, 0, {}, true)}};
    webhost::Surfaces hidden_main{{1, window_of(board, 0, {}, false)}};
    webhost::Surfaces with_about = main, with_table = main, with_hidden_table = main;
    with_about[2] = window_of(about, 1, dialog, true);
    with_table[2] = window_of(table, 1, dialog, true);
    with_hidden_table[2] = window_of(table, 1, dialog, false);
    webhost::Surfaces with_menu = main;
    with_menu[3] = window_of({900, 900}, 1, menu, true);
    webhost::Surfaces with_minimised_table = with_table;
    with_minimised_table[2].minimized = true;
    struct Case {
        const char* what;
        std::optional<int> requested;
        const webhost::Surfaces& surfaces;
        host::Size device;
        int factor;
    } cases[] = {
        // The main window with the margin before it: 224 x 287 program pixels.
        {"360x640 at 2", std::nullopt, main, {720, 1280}, 3},
        {"390x844 at 3", std::nullopt, main, {1170, 2532}, 5},
        {"844x390 at 3", std::nullopt, main, {2532, 1170}, 4},
        {"820x1180 at 2", std::nullopt, main, {1640, 2360}, 7},
        {"1366x768 at 1", std::nullopt, main, {1366, 768}, 2},
        {"2560x1440 at 2", std::nullopt, main, {5120, 2880}, 8},
        {"exactly 224 x 287 at 3", std::nullopt, main, {672, 861}, 3},
        {"one pixel short", std::nullopt, main, {671, 861}, 2},
        {"not yet shown", std::nullopt, hidden_main, {720, 1280}, 3},
        {"before any window", std::nullopt, {}, {720, 1280}, 8},
        {"?scale=2 where 3 fits", 2, main, {720, 1280}, 2},
        {"?scale=8 lowered to fit", 8, main, {720, 1280}, 3},
        {"fits at no factor", std::nullopt, main, {100, 100}, 1},
        // A dialog that shows lowers the factor until it fits whole.
        {"the About box at 360x640", std::nullopt, with_about, {720, 1280}, 2},
        {"the table at 360x640", std::nullopt, with_table, {720, 1280}, 1},
        {"the table at 390x844", std::nullopt, with_table, {1170, 2532}, 2},
        {"the table at 1366x768", std::nullopt, with_table, {1366, 768}, 1},
        {"a hidden table", std::nullopt, with_hidden_table, {720, 1280}, 3},
        {"a minimised table", std::nullopt, with_minimised_table, {720, 1280}, 3},
        {"a menu never", std::nullopt, with_menu, {720, 1280}, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(webhost::page_factor(c.requested, c.surfaces, c.device), c.factor) << c.what;
}

TEST(WebPage, TheTitleIsTheActiveWindowsCaption) {
    webhost::Surfaces surfaces;
    auto add = [&](host::SurfaceId id, host::Rect outer, host::SurfaceId owner, host::Frame frame,
                   const char* title) {
        surfaces[id] = {
            .outer = outer, .owner = owner, .frame = frame, .title = title, .visible = true};
    };
    host::Frame dialog{.dialog = true}, menu{.popup_menu = true};
    add(1, {0, 0, 206, 270}, 0, {}, "Zandorix 2.1");
    add(2, {10, 10, 300, 200}, 1, dialog, "Zo\xEB \x80   ");
    add(3, {0, 0, 90, 120}, 1, menu, "");
    add(4, {0, 0, 500, 100}, 0, dialog, "About");
    std::vector<host::SurfaceId> order{3, 2, 1, 4};
    EXPECT_EQ(webhost::page_title(surfaces, order), "Zo\xC3\xAB \xE2\x82\xAC");
    surfaces[2].minimized = true;
    EXPECT_EQ(webhost::page_title(surfaces, order), "Zandorix 2.1");
    surfaces[1].visible = false;
    surfaces[4].visible = false;
    EXPECT_EQ(webhost::page_title(surfaces, order), std::nullopt);
}

// Above an on-screen keyboard the canvas moves as little as it takes for
// the window to show within the rows seen (device pixels), down where the
// view is scrolled past its top, its top row first where it is too tall.
TEST(WebPage, TheCanvasMovesTheWindowIntoTheRowsSeen) {
    struct Case {
        const char* what;
        host::Rect window;
        int factor;
        webhost::SeenRows seen;
        int shift;
    } cases[] = {
        {"within them", {4, 133, 230, 282}, 5, {0, 2532}, 0},
        {"touching their foot", {4, 100, 230, 282}, 5, {0, 1910}, 0},
        {"below their foot", {4, 133, 230, 282}, 5, {0, 1524}, 551},
        {"above a scrolled view's top", {4, 133, 230, 282}, 5, {700, 1452}, -35},
        {"taller than them", {4, 133, 230, 282}, 5, {300, 900}, 665 - 300},
        {"at factor 2", {10, 40, 100, 60}, 2, {0, 180}, 20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(webhost::seen_shift(c.window, c.factor, c.seen), c.shift) << c.what;
}

TEST(WebPage, TheActiveWindowIsTheTopmostShownOneThatIsNoMenu) {
    webhost::Surfaces surfaces;
    auto add = [&](host::SurfaceId id, host::SurfaceId owner, host::Frame frame) {
        surfaces[id] = {
            .outer = {0, 0, 90, 120}, .owner = owner, .frame = frame, .title = "", .visible = true};
    };
    add(1, 0, {});
    add(2, 1, {.dialog = true});
    add(3, 1, {.popup_menu = true});
    std::vector<host::SurfaceId> order{3, 2, 1};
    EXPECT_EQ(webhost::active_surface(surfaces, order), 2u);
    surfaces[2].visible = false;
    EXPECT_EQ(webhost::active_surface(surfaces, order), 1u);
    surfaces[1].minimized = true;
    EXPECT_EQ(webhost::active_surface(surfaces, order), std::nullopt);
}

} // namespace
