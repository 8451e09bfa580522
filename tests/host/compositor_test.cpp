// The desktop of the hosts without a window manager: what shows where, in
// which order, and what is cut at the desktop's edges.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "host/shared/compositor.h"

namespace {

using hostshared::Compositor;
using hostshared::desktop_colour;

// Every pixel of surface `id` tells where it is: the id, then its row and column.
uint32_t pixel_of(host::SurfaceId id, int x, int y) {
    return uint32_t(id) << 16 | uint32_t(y) << 8 | uint32_t(x);
}

std::vector<uint32_t> pixels_of(host::SurfaceId id, int width, int height) {
    std::vector<uint32_t> p;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.push_back(pixel_of(id, x, y));
    return p;
}

class CompositorTest : public testing::Test {
  protected:
    Compositor desk;
    host::Size size{40, 30};

    // A shown surface at `outer` whose pixels have all been presented.
    void add(host::SurfaceId id, host::Rect outer) {
        desk.create(id, outer);
        desk.show(id, true);
        auto p = pixels_of(id, outer.width, outer.height);
        desk.present(id, {p.data(), outer.width, outer.height}, {});
    }
    uint32_t at(int x, int y) const {
        return desk.picture(size)[size_t(y) * size_t(size.width) + size_t(x)];
    }
};

TEST_F(CompositorTest, AnEmptyDesktopIsItsColour) {
    std::vector<uint32_t> picture = desk.picture(size);
    ASSERT_EQ(picture.size(), 40u * 30u);
    for (uint32_t p : picture)
        ASSERT_EQ(p, desktop_colour);
    EXPECT_EQ(desk.surface_at(5, 5), 0u);
}

// Each surface shows its own pixels at its place, and the one above covers
// the one below where they overlap, whichever was presented last.
TEST_F(CompositorTest, TheSurfaceAboveCoversTheOneBelow) {
    add(1, {2, 3, 10, 8});
    add(2, {6, 5, 10, 8}); // made later: on top
    desk.present(1, {pixels_of(1, 10, 8).data(), 10, 8}, {});
    EXPECT_EQ(at(2, 3), pixel_of(1, 0, 0));
    EXPECT_EQ(at(5, 4), pixel_of(1, 3, 1));
    EXPECT_EQ(at(6, 5), pixel_of(2, 0, 0));
    EXPECT_EQ(at(11, 10), pixel_of(2, 5, 5));
    EXPECT_EQ(at(1, 3), desktop_colour);
    EXPECT_EQ(at(16, 5), desktop_colour) << "right of the last column";
    EXPECT_EQ(at(6, 13), desktop_colour) << "below the last row";
    EXPECT_EQ(desk.surface_at(7, 6), 2u);
    EXPECT_EQ(desk.surface_at(5, 6), 1u);

    host::SurfaceId below_first[] = {1, 2};
    desk.restack(below_first);
    EXPECT_EQ(at(11, 10), pixel_of(1, 9, 7));
    EXPECT_EQ(at(12, 11), pixel_of(2, 6, 6)) << "outside 1, 2 still shows";
    EXPECT_EQ(desk.surface_at(7, 6), 1u);
}

TEST_F(CompositorTest, StackingNamesEverySurfaceOnce) {
    add(1, {0, 0, 4, 4});
    add(2, {0, 0, 4, 4});
    add(3, {0, 0, 4, 4});
    EXPECT_EQ(desk.stacking(), (std::vector<host::SurfaceId>{3, 2, 1})) << "each made on top";
    // Unknown and repeated ids are passed over; 2, left out, goes below in its place.
    host::SurfaceId order[] = {1, 9, 1, 3};
    desk.restack(order);
    EXPECT_EQ(desk.stacking(), (std::vector<host::SurfaceId>{1, 3, 2}));
    desk.destroy(3);
    EXPECT_EQ(desk.stacking(), (std::vector<host::SurfaceId>{1, 2}));
    desk.create(2, {0, 0, 4, 4}); // made again: on top, hidden, with no pixels
    EXPECT_EQ(desk.stacking(), (std::vector<host::SurfaceId>{2, 1}));
    EXPECT_EQ(at(0, 0), pixel_of(1, 0, 0));
}

// Hidden, minimised and destroyed surfaces show nothing and take no point;
// what lies below shows through.
TEST_F(CompositorTest, OnlyShownSurfacesShowAndTakePoints) {
    add(1, {0, 0, 20, 20});
    add(2, {5, 5, 10, 10});
    struct Step {
        const char* what;
        void (*act)(Compositor&);
        uint32_t at_7_7;
    };
    const Step steps[] = {
        {"hidden", [](Compositor& c) { c.show(2, false); }, pixel_of(1, 7, 7)},
        {"shown again", [](Compositor& c) { c.show(2, true); }, pixel_of(2, 2, 2)},
        {"minimised", [](Compositor& c) { c.minimize(2, true); }, pixel_of(1, 7, 7)},
        {"shown while minimised", [](Compositor& c) { c.show(2, true); }, pixel_of(1, 7, 7)},
        {"restored", [](Compositor& c) { c.minimize(2, false); }, pixel_of(2, 2, 2)},
        {"destroyed", [](Compositor& c) { c.destroy(2); }, pixel_of(1, 7, 7)},
    };
    for (const Step& s : steps) {
        s.act(desk);
        EXPECT_EQ(at(7, 7), s.at_7_7) << s.what;
        EXPECT_EQ(desk.surface_at(7, 7), s.at_7_7 == pixel_of(1, 7, 7) ? 1u : 2u) << s.what;
    }
    desk.show(1, false);
    EXPECT_EQ(at(7, 7), desktop_colour);
    EXPECT_EQ(desk.surface_at(7, 7), 0u);
}

TEST_F(CompositorTest, ASurfaceShowsNothingUntilItIsPresented) {
    desk.create(1, {0, 0, 10, 10});
    desk.show(1, true);
    EXPECT_EQ(at(3, 3), desktop_colour);
    EXPECT_EQ(desk.surface_at(3, 3), 1u) << "its place is its own all the same";
}

// The pixels of a surface destroyed are not what the next one shows, even
// where the next takes over their memory.
TEST_F(CompositorTest, ASurfaceMadeAfterAnotherShowsOnlyItsOwnPixels) {
    add(1, {0, 0, 10, 10});
    desk.destroy(1);
    add(2, {0, 0, 4, 3});
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(at(x, y), x < 4 && y < 3 ? pixel_of(2, x, y) : desktop_colour)
                << x << "," << y;
    add(3, {20, 0, 12, 12}); // larger than what was destroyed
    EXPECT_EQ(at(31, 11), pixel_of(3, 11, 11));
}

// A surface partly off the desktop shows the part on it, at its place.
TEST_F(CompositorTest, SurfacesAreCutAtTheDesktopsEdges) {
    add(1, {-3, -2, 8, 6});   // over the top-left corner
    add(2, {35, 26, 10, 10}); // over the bottom-right corner
    add(3, {-50, 0, 10, 10}); // wholly off to the left
    add(4, {0, 40, 10, 10});  // wholly below
    std::vector<uint32_t> picture = desk.picture(size);
    auto pic = [&](int x, int y) { return picture[size_t(y) * 40 + size_t(x)]; };
    EXPECT_EQ(pic(0, 0), pixel_of(1, 3, 2));
    EXPECT_EQ(pic(4, 3), pixel_of(1, 7, 5));
    EXPECT_EQ(pic(5, 3), desktop_colour);
    EXPECT_EQ(pic(35, 26), pixel_of(2, 0, 0));
    EXPECT_EQ(pic(39, 29), pixel_of(2, 4, 3));
    EXPECT_EQ(pic(34, 29), desktop_colour);
    int of_three_or_four = 0;
    for (uint32_t p : picture)
        of_three_or_four += (p >> 16) == 3 || (p >> 16) == 4;
    EXPECT_EQ(of_three_or_four, 0);
    EXPECT_EQ(desk.surface_at(-1, -1), 1u) << "a point off the desktop is still in its place";
    EXPECT_EQ(desk.surface_at(-45, 5), 3u);
}

// A part of the desktop is drawn as the same part of the whole picture,
// into a target with rows of its own length.
TEST_F(CompositorTest, DrawsAPartAsTheWholeShowsIt) {
    add(1, {-3, 4, 20, 12});
    add(2, {10, 10, 12, 12});
    std::vector<uint32_t> whole = desk.picture(size);
    const host::Rect area{8, 2, 15, 14};
    const int stride = 19;
    std::vector<uint32_t> part(size_t(stride) * 14, 0xDEADBE);
    desk.draw(area, {part.data(), area.width, area.height, stride});
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < stride; ++x) {
            uint32_t got = part[size_t(y) * stride + size_t(x)];
            if (x < area.width)
                ASSERT_EQ(got, whole[size_t(area.y + y) * 40 + size_t(area.x + x)])
                    << x << "," << y;
            else
                ASSERT_EQ(got, 0xDEADBEu) << "beyond the target's width";
        }
}

// What a surface presents in parts replaces only those parts; pixels of a
// new size replace all that it kept.
TEST_F(CompositorTest, PresentsKeepWhatTheyDoNotChange) {
    add(1, {0, 0, 10, 10});
    std::vector<uint32_t> next(100, 0x111111);
    const host::Rect parts[] = {{1, 1, 2, 2}, {8, 8, 5, 5}}; // the second runs off the surface
    desk.present(1, {next.data(), 10, 10}, parts);
    EXPECT_EQ(at(1, 1), 0x111111u);
    EXPECT_EQ(at(2, 2), 0x111111u);
    EXPECT_EQ(at(3, 3), pixel_of(1, 3, 3));
    EXPECT_EQ(at(9, 9), 0x111111u);
    EXPECT_EQ(at(7, 9), pixel_of(1, 7, 9));

    // Sized down to 6 x 4 (its place not yet moved): whatever `changed` says,
    // all the new pixels are taken, and only they show.
    std::vector<uint32_t> small = pixels_of(5, 6, 4);
    const host::Rect one{0, 0, 1, 1};
    desk.present(1, {small.data(), 6, 4}, {&one, 1});
    EXPECT_EQ(at(5, 3), pixel_of(5, 5, 3));
    EXPECT_EQ(at(6, 3), desktop_colour);
    EXPECT_EQ(at(5, 4), desktop_colour);
    // Pixels beyond the surface's place are not shown either.
    desk.move(1, {0, 0, 3, 2});
    EXPECT_EQ(at(2, 1), pixel_of(5, 2, 1));
    EXPECT_EQ(at(3, 1), desktop_colour);
    EXPECT_EQ(at(2, 2), desktop_colour);
}

// A surface that changes one side only (a board made taller or wider) shows
// all of its new pixels, whether it presents them whole or in parts, and
// nothing of the old beyond them.
TEST_F(CompositorTest, ASurfaceSizedOnOneSideShowsItsPixelsOfTheNewSize) {
    struct Case {
        const char* name;
        int width, height;
    } cases[] = {{"taller", 10, 14}, {"shorter", 10, 6}, {"wider", 14, 10}, {"narrower", 6, 10}};
    const host::Rect part{0, 0, 1, 1};
    for (const Case& c : cases) {
        for (bool in_parts : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (in_parts ? ", in parts" : ", whole"));
            add(1, {2, 3, 10, 10});
            desk.move(1, {2, 3, c.width, c.height});
            std::vector<uint32_t> next = pixels_of(7, c.width, c.height);
            desk.present(1, {next.data(), c.width, c.height},
                         in_parts ? std::span<const host::Rect>(&part, 1)
                                  : std::span<const host::Rect>());
            std::vector<uint32_t> picture = desk.picture(size);
            for (int y = 0; y < size.height; ++y)
                for (int x = 0; x < size.width; ++x) {
                    bool on = x >= 2 && x < 2 + c.width && y >= 3 && y < 3 + c.height;
                    uint32_t want = on ? pixel_of(7, x - 2, y - 3) : desktop_colour;
                    ASSERT_EQ(picture[size_t(y) * size_t(size.width) + size_t(x)], want)
                        << "at " << x << ", " << y;
                }
            desk.destroy(1);
        }
    }
}

// A minimised window that is shown is its icon at the bottom of the desktop
// with its title centred under it, slot by slot in the order the windows
// were minimised, under every window; a double click finds it there.
TEST(CompositorIcons, AMinimisedWindowIsItsIconAndTitleAlongTheBottom) {
    const host::Size size{200, 100};
    Compositor desk;
    desk.set_desktop(size);
    constexpr uint32_t clear = 0x00FFFFFF;
    for (host::SurfaceId id : {1u, 2u}) {
        desk.create(id, {10, 10, 20, 20});
        desk.show(id, true);
        std::vector<uint32_t> icon(4 * 3, 0xFF000000 | id), title(6 * 2, 0xFF000000);
        icon[0] = clear; // the icon's top-left pixel is transparent
        desk.set_icon(id, {icon.data(), 4, 3});
        desk.set_icon_title(id, {title.data(), 6, 2});
    }
    desk.minimize(1, true);
    desk.minimize(2, true);
    std::vector<uint32_t> p = desk.picture(size);
    auto at = [&](int x, int y) { return p[size_t(y) * size_t(size.width) + size_t(x)]; };
    // Slot 0: the icon at ((75 - 4) / 2, 100 - 56), the title two pixels below it.
    EXPECT_EQ(at(35, 44), desktop_colour) << "transparent";
    EXPECT_EQ(at(36, 44), 1u);
    EXPECT_EQ(at(38, 46), 1u);
    EXPECT_EQ(at(39, 46), desktop_colour);
    EXPECT_EQ(at(34, 49), 0u);
    EXPECT_EQ(at(39, 50), 0u);
    EXPECT_EQ(at(40, 50), desktop_colour);
    EXPECT_EQ(at(34, 48), desktop_colour);
    EXPECT_EQ(at(36 + 75, 44), 2u) << "slot 1";
    EXPECT_EQ(at(15, 15), desktop_colour) << "nothing at the window's own place";
    EXPECT_EQ(desk.icon_at(36, 44), 1u);
    EXPECT_EQ(desk.icon_at(39, 50), 1u) << "the title";
    EXPECT_EQ(desk.icon_at(36 + 75, 45), 2u);
    EXPECT_EQ(desk.icon_at(36, 43), 0u);
    EXPECT_EQ(desk.icon_at(15, 15), 0u);
    EXPECT_EQ(desk.surface_at(36, 44), 0u) << "no window takes a press there";

    // A window over the row covers the icons.
    desk.create(3, {100, 40, 50, 20});
    desk.show(3, true);
    std::vector<uint32_t> cover(50 * 20, 0x123456);
    desk.present(3, {cover.data(), 50, 20}, {});
    EXPECT_EQ(desk.picture(size)[44 * 200 + 111], 0x123456u);
    desk.destroy(3);

    // Hidden or restored, a window leaves the row; the others close up.
    desk.show(1, false);
    p = desk.picture(size);
    EXPECT_EQ(at(36, 44), 2u);
    EXPECT_EQ(at(36 + 75, 44), desktop_colour);
    desk.show(1, true);
    desk.minimize(2, false);
    p = desk.picture(size);
    EXPECT_EQ(at(36, 44), 1u);
    EXPECT_EQ(at(36 + 75, 44), desktop_colour);
    EXPECT_EQ(desk.icon_at(36 + 75, 44), 0u);
    desk.minimize(1, false);
    EXPECT_EQ(desk.picture(size), std::vector<uint32_t>(200 * 100, desktop_colour));
}

} // namespace
